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

// Where a planet will be `seconds` from now, by the planet's own orbit.
Vector orbitPosition(const Planet& planet, float seconds)
{
    return planet.orbitPosition(planet.orbitAngle + seconds * planet.orbitSpeed);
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
// Seconds of the night a planet's cover is judged over: ten minutes, about as long as nights last.
constexpr float NightHorizon = 600.0f;
// Below this cover a planet is no place for a tower of that range.
constexpr float UsefulCover = 0.25f;

// Mage towers that one frost tower serves: it holds the armoured aliens in their reach.
constexpr int MagesPerFrost = 3;
// Swarm aliens within the planning horizon that make a splash tower pay: its bombs hit the
// target's neighbours too, and a swarm flies close together.
constexpr int SwarmPerSplash = 60;
// Base towers the planner stands before it trusts splash towers with the swarms.
constexpr int BaseBeforeSplash = 4;

// What is alive now or arriving within the planning horizon: armoured hit points, and the count
// of the small aliens that come in swarms.
struct Ahead {
    float armour = 0.0f;
    int swarm = 0;
};

Ahead aliensAhead(const Game& game)
{
    Ahead ahead;
    // The aliens still to come are as tough as the difficulty makes them.
    const float toughness = game.today().alienHealth;
    for (const SpawnPoint* p : game.level->spawnPoints) {
        const float h = enemyTypeHealth(p->enemyType.c_str()) * toughness;
        for (int k = p->spawned; k < p->count; ++k) {
            if (p->startTime + static_cast<float>(k) * p->interval >= game.levelTime + PlanningHorizon) break;
            if (h >= ArmouredHealth) ahead.armour += h;
            else if (h > 0.0f) ++ahead.swarm;
        }
    }
    for (const Enemy* e : EnemyManager::instance().enemies()) {
        if (e->finished) continue;
        if (e->health >= ArmouredHealth) ahead.armour += e->health;
        else ++ahead.swarm;
    }
    return ahead;
}

// Fills the planets that keep the sun in reach with cheap quick towers against swarms, which also
// earn the credits, and saves up for long-range mage towers as armoured aliens draw near, with a
// frost tower for every few mages to hold the armoured ones in their reach. Big swarms call for
// splash towers once the base towers stand; where base towers no longer find a planet that keeps
// the sun in their reach, the laser's longer reach still does.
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

protected:
    std::string nextType(const Shop& shop) const
    {
        const Ahead ahead = aliensAhead(shop.currentGame());
        const int mages = towersOfType(shop, "MageTower");
        const int bases = towersOfType(shop, "BaseTower");
        const auto wanted = [&](const char* type) { return offers(shop, type) && bestPlanet(shop, type) >= 0; };
        if (offers(shop, "MageTower") && static_cast<float>(mages) * MageBurn < ahead.armour) return "MageTower";
        if (ahead.armour > 0.0f && mages >= MagesPerFrost * (towersOfType(shop, "FrostTower") + 1) && wanted("FrostTower"))
            return "FrostTower";
        if (bases >= BaseBeforeSplash && ahead.swarm >= SwarmPerSplash * (towersOfType(shop, "SplashTower") + 1) &&
            wanted("SplashTower"))
            return "SplashTower";
        if (wanted("BaseTower")) return "BaseTower";
        if (wanted("LaserTower")) return "LaserTower";
        if (wanted("MageTower")) return "MageTower";
        return {};
    }

    // The seconds a planet's cover is judged over: the rest of the day, at least ten. The night
    // has no end to plan for: it looks as far ahead as a long day lasts.
    static float secondsToPlan(const Game& game)
    {
        return game.night ? NightHorizon : std::max(10.0f, static_cast<float>(game.level->duration) - game.levelTime);
    }

    int bestPlanet(const Shop& shop, const std::string& type) const
    {
        const float secondsLeft = secondsToPlan(shop.currentGame());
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

// What a tower gives for the sun's sake per credit if it rises a level: the damage per second
// it gains, times how deep the sun lies in its new reach, over the price. 0 at the top level.
float upgradeWorth(const Planet& planet, const Tower& tower, float secondsLeft)
{
    const TowerLevel* next = tower.nextLevel();
    if (!next || tower.reloadTime <= 0.0f) return 0.0f;
    const float gain = next->damage / next->reloadTime - tower.damage / tower.reloadTime;
    return gain * sunCover(planet, next->range, secondsLeft) / static_cast<float>(next->price);
}

// The planner, and where it finds no planet for the tower it wants next (its slots full, or none
// that keeps the sun in that tower's reach) it raises a standing tower a level instead: the one
// whose damage per second gained, weighed by the sun's depth in its new reach, is the most per
// credit. It saves up for that upgrade as it would for a tower. Planets with mage towers, whose
// slow shots are wasted on an alien that has flown out of reach, stay in range; the others hold.
class UpgradingPlanner : public Planner {
public:
    const char* name() const override { return "planner-upgrades"; }

    void decide(Shop& shop) override
    {
        Planner::decide(shop);
        chooseAim(shop);
        const std::string type = nextType(shop);
        if (!type.empty() && bestPlanet(shop, type) >= 0) return;  // a new tower is the better buy
        const float secondsLeft = secondsToPlan(shop.currentGame());
        int bestPlanetIndex = -1, bestSlot = -1;
        float bestWorth = 0.0f;
        for (int i = 0; i < static_cast<int>(shop.planets().size()); ++i) {
            const Planet& planet = *shop.planets()[static_cast<size_t>(i)];
            for (int slot = 0; slot < Planet::MaxSlots; ++slot) {
                const Tower* tower = planet.slots[slot];
                const float worth = tower ? upgradeWorth(planet, *tower, secondsLeft) : 0.0f;
                if (worth > bestWorth) {
                    bestPlanetIndex = i;
                    bestSlot = slot;
                    bestWorth = worth;
                }
            }
        }
        if (bestPlanetIndex >= 0) shop.upgrade(bestPlanetIndex, bestSlot);
    }

private:
    static void chooseAim(const Shop& shop)
    {
        for (Planet* planet : shop.planets()) {
            bool mage = false;
            for (const Tower* tower : planet->slots) mage = mage || (tower && tower->typeName == "MageTower");
            planet->aim = mage ? AimMode::StayInRange : AimMode::Hold;
        }
    }
};

// The towers stand idle: no alien is left to shoot at, so the wait for the next group is time
// that could be skipped. (Towers merely without a target are not idle: an alien out of reach now
// may come into it.)
bool towersIdle(const Shop&)
{
    for (const Enemy* e : EnemyManager::instance().enemies())
        if (!e->finished) return false;
    return true;
}

// Another habit that also calls the next group early: when its towers stand idle, or blindly,
// whenever a group waits. It buys first, so the bonus is spent at the next look.
class CallingEarly : public Strategy {
public:
    CallingEarly(std::unique_ptr<Strategy> habit, const char* name, bool blind)
        : habit(std::move(habit)), label(name), blind(blind)
    {
    }
    const char* name() const override { return label; }
    void startDay(const Game& game) override { habit->startDay(game); }
    void decide(Shop& shop) override
    {
        habit->decide(shop);
        if (blind || towersIdle(shop)) shop.callNextGroup();
    }

private:
    std::unique_ptr<Strategy> habit;
    const char* label;
    bool blind;
};

}  // namespace

std::unique_ptr<Strategy> makeStrategy(const std::string& name)
{
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "beginner") return std::make_unique<Beginner>();
    if (name == "planner") return std::make_unique<Planner>();
    if (name == "planner-upgrades") return std::make_unique<UpgradingPlanner>();
    if (name == "planner-calls") return std::make_unique<CallingEarly>(std::make_unique<Planner>(), "planner-calls", false);
    if (name == "beginner-calls")
        return std::make_unique<CallingEarly>(std::make_unique<Beginner>(), "beginner-calls", true);
    return nullptr;
}

const std::vector<std::string>& strategyNames()
{
    static const std::vector<std::string> names = {"idle", "beginner", "planner", "planner-calls", "beginner-calls",
                                                   "planner-upgrades"};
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
