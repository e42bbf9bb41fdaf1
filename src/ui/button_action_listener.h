#pragma once

#include <guichan/actionlistener.hpp>

// What every button of the in-game GUI does: choose a tower type (opening the build window),
// scroll the tower types, choose a planet, build, demolish, hide the window.
class ButtonActionListener : public gcn::ActionListener {
public:
    void action(const gcn::ActionEvent& event) override;
};
