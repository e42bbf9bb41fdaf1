#pragma once

#include "language/language.h"

#include <map>
#include <string>

// An environment given as a table, for language::choose and language::select.
inline language::Environment environmentOf(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

// The game speaks the language of LANG while this lives, and German again after it.
class Speaking {
public:
    explicit Speaking(const std::string& lang) { language::select(environmentOf({{"LANG", lang}})); }
    ~Speaking() { language::select(environmentOf({})); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};
