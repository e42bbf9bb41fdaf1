#include "strategies.h"

#include "combat/tower.h"
#include "core/game.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <algorithm>
#include <cmath>

namespace {

class Idle : public Strategy {
public:
    const char* name() const override { return "idle"; }
    void decide(Shop&) override {}
};

class Beginner : public Strategy {
public:
    const char* name() const override { return "beginner"; }

    void decide(Shop& shop) override
    {
        const std::string* cheapest = nullptr;
        for (const std::string& type : shop.offeredTypes())
            if (!cheapest || towerCost(type) < towerCost(*cheapest)) cheapest = &type;
        if (!cheapest) return;
        while (shop.credits() >= towerCost(*cheapest)) {
            int roomiest = -1;
            for (int i = 0; i < static_cast<int>(shop.planets().size()); ++i) {
                const int free = shop.planets()[static_cast<size_t>(i)]->freeSlotCount();
                if (free > 0 && (roomiest < 0 || free > shop.planets()[static_cast<size_t>(roomiest)]->freeSlotCount()))
                    roomiest = i;
            }
            if (roomiest < 0 || !shop.buy(roomiest, *cheapest)) return;
        }
    }
};

// Where a planet will be `seconds` from now: the orbit the planet's own update follows.
Vector orbitPosition(const Planet& planet, float seconds)
{
    const float a = planet.orbitAngle + seconds * planet.orbitSpeed;
    const Vector& o = planet.orbit;
    return Vector(2.0f * std::cos(a) * o.x + std::sin(a) * o.z, 2.0f * std::cos(a) * o.y + std::sin(a) * o.z,
                  std::cos(a) * o.z - std::sin(a) * o.x);
}

// Every alien ends its flight at the sun, from whatever side it came, so a tower is worth what it
// reaches around the sun: how deep the sun lies inside its range, averaged over the rest of the day.
float sunCover(const Planet& planet, float range, float secondsLeft)
{
    constexpr int Samples = 64;
    float sum = 0.0f;
    for (int i = 0; i < Samples; ++i) {
        const float d = orbitPosition(planet, secondsLeft * static_cast<float>(i) / Samples).length();
        sum += std::clamp((range - d) / range, 0.0f, 1.0f);
    }
    return sum / Samples;
}

bool offers(const Shop& shop, const char* type)
{
    return std::find(shop.offeredTypes().begin(), shop.offeredTypes().end(), type) != shop.offeredTypes().end();
}

int towersOfType(const Shop& shop, const char* type)
{
    int count = 0;
    for (const Planet* planet : shop.planets())
        for (int s = 0; s < Planet::MaxSlots; ++s)
            if (planet->slots[s] && planet->slots[s]->typeName == type) ++count;
    return count;
}

// Aliens that take a long burn: what base towers' quick small shots handle badly.
constexpr float ArmouredHealth = 400.0f;
// Armoured hit points one mage tower is counted on to burn in the planning horizon.
constexpr float MageBurn = 1000.0f;
// How far ahead the planner saves up for mage towers: about an armoured alien's flight to the sun.
constexpr float PlanningHorizon = 40.0f;
// Below this cover a planet is no place for a tower of that range.
constexpr float UsefulCover = 0.25f;

// Armoured hit points alive now or arriving within the planning horizon.
float armourAhead(const Game& game)
{
    float health = 0.0f;
    for (const SpawnPoint* p : game.level->spawnPoints) {
        const float h = enemyTypeHealth(p->enemyType.c_str());
        if (h < ArmouredHealth) continue;
        for (int k = p->spawned; k < p->count; ++k)
            if (p->startTime + static_cast<float>(k) * p->interval < game.levelTime + PlanningHorizon) health += h;
    }
    for (const Enemy* e : EnemyManager::instance().enemies())
        if (!e->finished && e->health >= ArmouredHealth) health += e->health;
    return health;
}

// Fills the planets that keep the sun in reach with cheap quick towers against swarms, which also
// earn the credits, and saves up for long-range mage towers as armoured aliens draw near.
class Planner : public Strategy {
public:
    const char* name() const override { return "planner"; }

    void decide(Shop& shop) override
    {
        while (true) {
            const std::string type = nextType(shop);
            if (type.empty() || shop.credits() < towerCost(type)) return;
            const int planet = bestPlanet(shop, type);
            if (planet < 0 || !shop.buy(planet, type)) return;
        }
    }

private:
    std::string nextType(const Shop& shop) const
    {
        const Game& game = shop.currentGame();
        const bool mage = offers(shop, "MageTower");
        const bool base = offers(shop, "BaseTower");
        if (mage && static_cast<float>(towersOfType(shop, "MageTower")) * MageBurn < armourAhead(game))
            return "MageTower";
        if (base && bestPlanet(shop, "BaseTower") >= 0) return "BaseTower";
        if (mage && bestPlanet(shop, "MageTower") >= 0) return "MageTower";
        return {};
    }

    int bestPlanet(const Shop& shop, const std::string& type) const
    {
        const Game& game = shop.currentGame();
        const float secondsLeft = std::max(10.0f, static_cast<float>(game.level->duration) - game.levelTime);
        int best = -1;
        float bestCover = UsefulCover;
        for (int i = 0; i < static_cast<int>(shop.planets().size()); ++i) {
            const Planet& planet = *shop.planets()[static_cast<size_t>(i)];
            if (planet.freeSlotCount() == 0) continue;
            const float cover = sunCover(planet, towerRange(type), secondsLeft);
            if (cover > bestCover) {
                best = i;
                bestCover = cover;
            }
        }
        return best;
    }
};

}  // namespace

std::unique_ptr<Strategy> makeStrategy(const std::string& name)
{
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "beginner") return std::make_unique<Beginner>();
    if (name == "planner") return std::make_unique<Planner>();
    return nullptr;
}

const std::vector<std::string>& strategyNames()
{
    static const std::vector<std::string> names = {"idle", "beginner", "planner"};
    return names;
}

void ReplayStrategy::startDay(const Game&) { next = 0; }

void ReplayStrategy::decide(Shop& shop)
{
    while (next < builds.size() && builds[next].step <= shop.step()) {
        shop.buy(builds[next].planet, builds[next].type);  // a refused purchase is refused in the recording too
        ++next;
    }
}
