#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "src/core/BaseQuillService.h"
#include "src/core/ServiceLocator.h"

using namespace Quillmere;
using ::testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// Has no link to the service interface, so finding a service through it shows that lookup goes by
// the object's real type.
class IGreeter {
public:
    virtual ~IGreeter() = default;
};

// A service that notes each call it receives.
class NotingService : public IQuillService, public IRestartable {
public:
    NotingService(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
    void Initialize() override {
        journal.push_back(name + ".Initialize");
        initialized = true;
    }
    void Disable() override { journal.push_back(name + ".Disable"); }
    bool IsInitialized() const override { return initialized; }
    void Restart() override { journal.push_back(name + ".Restart"); }
    // Held by reference, so the journal must outlive the service; each test declares it first.
    Journal& journal;
    std::string name;
    bool initialized = false;
};

// The only fake that is updatable, which is why an update pass leaves just its entry in the
// journal.
class Ticker : public NotingService, public IUpdatable, public IGreeter {
public:
    using NotingService::NotingService;
    void Update() override { journal.push_back(name + ".Update"); }
};

// Throws before anything is noted, so a failed start leaves no trace in the journal.
class Failing : public NotingService {
public:
    using NotingService::NotingService;
    void Initialize() override { throw std::runtime_error("no network"); }
};

// Makes the same service object each time it is asked, or a new one.
class Creator : public ServiceCreator {
public:
    explicit Creator(std::function<std::shared_ptr<IQuillService>()> make) : make_(std::move(make)) {}
    std::shared_ptr<IQuillService> CreateService() override { return make_(); }

private:
    std::function<std::shared_ptr<IQuillService>()> make_;
};

TEST(ServiceLocator, ServicesRunInRegistrationOrderAndAreAddedOnce) {
    Journal j;
    auto a = std::make_shared<NotingService>(j, "a");
    auto b = std::make_shared<Ticker>(j, "b");
    // The first and third creators return the same object, so three creators must yield two
    // services and "a" must appear once in each pass that reaches it.
    Creator ca([&] { return a; }), cb([&] { return b; }), again([&] { return a; });
    ServiceLocator locator({&ca, &cb, &again});
    EXPECT_EQ(locator.services().size(), 2u);
    locator.Initialize();
    locator.UpdateServices();
    locator.RestartServices();
    locator.DisableServices();
    EXPECT_THAT(j, ElementsAre("a.Initialize", "b.Initialize", "b.Update", "a.Restart",
                               "b.Restart", "a.Disable", "b.Disable"));
}

TEST(ServiceLocator, LookupFindsByClassOrInterfaceAndReportsMissingOrAmbiguousTypes) {
    Journal j;
    ServiceLocator locator;
    auto b = std::make_shared<Ticker>(j, "b");
    locator.AddService(b);
    locator.AddService(std::make_shared<NotingService>(j, "a"));
    EXPECT_EQ(locator.GetService<Ticker>(), b.get());
    EXPECT_EQ(locator.GetService<IGreeter>(), b.get());
    EXPECT_EQ(locator.GetService<IUpdatable>(), b.get());

    engine::LogCapture log;
    // A missing type is not an exception: the caller gets null and an error naming the type is
    // logged.
    EXPECT_EQ(locator.GetService<Failing>(), nullptr);
    EXPECT_THAT(log.messages(), ElementsAre("[ARENA][Core]: Service of type Failing could not be found!"));
    // Ticker derives from NotingService, so both registered services match this type and the
    // lookup cannot choose between them.
    EXPECT_THROW(locator.GetService<NotingService>(), std::logic_error);
}

TEST(ServiceLocator, AFailingServiceStopsThePassWithTheCauseNested) {
    Journal j;
    ServiceLocator locator;
    locator.AddService(std::make_shared<NotingService>(j, "first"));
    locator.AddService(std::make_shared<Failing>(j, "failing"));
    locator.AddService(std::make_shared<NotingService>(j, "after"));
    // Services start in order, so "first" is initialised, "failing" throws, and "after" is never
    // reached. The outer exception names the failing type, and the original one travels nested
    // inside it.
    try {
        locator.Initialize();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Core Service failed to initialize: Failing");
        try {
            // Throws only if a cause is attached; otherwise control falls through to the failure
            // below.
            std::rethrow_if_nested(e);
            FAIL() << "no inner exception";
        } catch (const std::runtime_error& inner) {
            EXPECT_STREQ(inner.what(), "no network");
        }
    }
    EXPECT_THAT(j, ElementsAre("first.Initialize"));
}

class AssetService : public BaseQuillService<int> {
public:
    std::string ServiceKey() const override { return "Asset"; }
};

TEST(ServiceLocator, AnAssetServiceIsItsOwnCreatorAndStartsUninitialised) {
    AssetService asset;
    asset.OnEnable();
    EXPECT_FALSE(asset.IsInitialized());
    // The service is handed over as a creator, and the lookup below must return this same address,
    // so no copy is made. The locator is declared after the service and is therefore destroyed
    // before it.
    ServiceLocator locator({&asset});
    locator.Initialize();
    EXPECT_TRUE(asset.IsInitialized());
    EXPECT_EQ(locator.GetService<AssetService>(), &asset);
    asset.OverrideSettings(5);
    EXPECT_EQ(asset.Settings(), 5);
    locator.DisableServices();
    EXPECT_FALSE(asset.IsInitialized());
}

// Adds services to the registry from inside its own initialisation, as a service that brings
// its helpers along would.
class Spawning : public NotingService {
public:
    Spawning(Journal& j, ServiceLocator& l) : NotingService(j, "spawning"), locator(l) {}
    void Initialize() override {
        NotingService::Initialize();
        // Enough to make the registry's storage grow under the running pass.
        for (int i = 0; i < 40; ++i)
            locator.AddService(
                std::make_shared<NotingService>(journal, "added" + std::to_string(i)));
    }
    ServiceLocator& locator;
};

TEST(ServiceLocator, ServicesAddedDuringTheInitialisationPassAreInitialisedInTheirTurn) {
    Journal j;
    ServiceLocator locator;
    locator.AddService(std::make_shared<NotingService>(j, "first"));
    locator.AddService(std::make_shared<Spawning>(j, locator));
    locator.AddService(std::make_shared<Ticker>(j, "last"));
    locator.Initialize();

    ASSERT_EQ(j.size(), 43u);
    EXPECT_EQ(j[0], "first.Initialize");
    EXPECT_EQ(j[1], "spawning.Initialize");
    EXPECT_EQ(j[2], "last.Initialize");
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(j[3 + i], "added" + std::to_string(i) + ".Initialize");
    EXPECT_EQ(locator.services().size(), 43u);
}

}  // namespace
