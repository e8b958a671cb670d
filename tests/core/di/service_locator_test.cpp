// Service locator: lifetimes, keys by interface, and the misuses it must refuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/di/service_locator.h"

namespace service_locator_test {

// Exercises a locator that hands out shared objects by type: how often a registered builder runs,
// which type counts as the key, and which misuses end in a ServiceLocatorError. The cases get a
// ServiceLocator of their own, so no registration leaks from one into another. Tests that hold for
// both lifetimes run one body through registerAs, while the others register directly because their
// result depends on the lifetime. Link and Ring point at each other, which lets the same pair
// serve for a legal nested lookup and for a cycle.
struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string greet() const = 0;
};
struct GreeterImpl : Greeter {
  std::string greet() const override { return "hello"; }
};
struct Counter {};
// Link names Ring before Ring is defined, and shared_ptr accepts an incomplete type as a member.
struct Ring;
struct Link {
  std::shared_ptr<Ring> ring;
};
struct Ring {
  std::shared_ptr<Link> link;
};

enum class Lifetime { Factory, LazySingleton };

// Turns the lifetime into a run-time value, so that a table or loop can choose it. T is named by
// the caller, as it cannot be deduced from a lambda.
template <class T>
void registerAs(ServiceLocator& locator, Lifetime lifetime, std::function<std::shared_ptr<T>()> builder) {
  if (lifetime == Lifetime::Factory)
    locator.registerFactory<T>(std::move(builder));
  else
    locator.registerLazySingleton<T>(std::move(builder));
}

struct LifetimeRow {
  const char* name;
  Lifetime lifetime;
  bool sameObject;
  int buildsAfterThreeLookups;
};

TEST(ServiceLocatorTest, LifetimeDecidesHowOftenTheBuilderRuns) {
  const std::vector<LifetimeRow> rows{
      {"factory", Lifetime::Factory, false, 3},
      {"lazy singleton", Lifetime::LazySingleton, true, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ServiceLocator locator;
    int builds = 0;
    registerAs<Counter>(locator, row.lifetime, [&builds] {
      ++builds;
      return std::make_shared<Counter>();
    });
    EXPECT_EQ(builds, 0) << "registration builds nothing";
    EXPECT_TRUE(locator.isRegistered<Counter>());

    // All three pointers stay alive until the comparisons. A released object's address could be
    // reused and make two separate builds look like one.
    auto first = locator.get<Counter>();
    auto second = locator.get<Counter>();
    auto third = locator.get<Counter>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first == second && second == third, row.sameObject);
    // Being not all equal is weaker than being all different. If a factory gave A, A, B, the line
    // above would pass and this one would fail.
    EXPECT_EQ(first != second && second != third && first != third, !row.sameObject);
    EXPECT_EQ(builds, row.buildsAfterThreeLookups);
  }
}

TEST(ServiceLocatorTest, InterfaceKeyIsBuiltAsItsImplementation) {
  for (auto lifetime : {Lifetime::Factory, Lifetime::LazySingleton}) {
    ServiceLocator locator;
    registerAs<Greeter>(locator, lifetime, [] { return std::make_shared<GreeterImpl>(); });
    auto greeter = locator.get<Greeter>();
    ASSERT_TRUE(greeter);
    EXPECT_EQ(greeter->greet(), "hello");
    EXPECT_NE(std::dynamic_pointer_cast<GreeterImpl>(greeter), nullptr);
    // Registering under the interface must not make the implementation a second key.
    EXPECT_FALSE(locator.isRegistered<GreeterImpl>());
  }
}

TEST(ServiceLocatorTest, NestedLookupsOfOtherKeysAreFine) {
  ServiceLocator locator;
  locator.registerLazySingleton<Greeter>([] { return std::make_shared<GreeterImpl>(); });
  // A builder may name a key registered after it: nothing is built while registering.
  locator.registerFactory<Link>([&locator] { return std::make_shared<Link>(Link{locator.get<Ring>()}); });
  locator.registerLazySingleton<Ring>([&locator] {
    EXPECT_EQ(locator.get<Greeter>()->greet(), "hello");
    return std::make_shared<Ring>();
  });
  auto a = locator.get<Link>();
  auto b = locator.get<Link>();
  EXPECT_NE(a, b);
  // The first Link lookup builds Link, then Ring, then Greeter. The second runs the Link builder
  // again but finds the Ring kept, so a and b differ and share one ring.
  EXPECT_EQ(a->ring, b->ring);
}

struct MisuseRow {
  const char* name;
  std::function<void(ServiceLocator&)> misuse;
  std::string what;
  std::string type;
};

TEST(ServiceLocatorTest, MisuseThrowsNamingTheType) {
  auto greeter = [] { return std::make_shared<GreeterImpl>(); };
  const std::vector<MisuseRow> rows{
      {"factory registered twice",
       [greeter](ServiceLocator& l) {
         l.registerFactory<Greeter>(greeter);
         l.registerFactory<Greeter>(greeter);
       },
       "already registered", "Greeter"},
      {"lazy singleton over a factory",
       [greeter](ServiceLocator& l) {
         l.registerFactory<Greeter>(greeter);
         l.registerLazySingleton<Greeter>(greeter);
       },
       "already registered", "Greeter"},
      {"factory over a lazy singleton",
       [greeter](ServiceLocator& l) {
         l.registerLazySingleton<Greeter>(greeter);
         l.registerFactory<Greeter>(greeter);
       },
       "already registered", "Greeter"},
      {"unknown key", [](ServiceLocator& l) { l.get<Counter>(); }, "not registered", "Counter"},
      {"implementation key when only the interface is registered",
       [greeter](ServiceLocator& l) {
         l.registerFactory<Greeter>(greeter);
         l.get<GreeterImpl>();
       },
       "not registered", "GreeterImpl"},
      {"lazy singleton that looks itself up",
       [](ServiceLocator& l) {
         // The builder asks for its own key while it runs, and the message must show that chain.
         // The expected text starts at the bare type name, because find also matches in the middle
         // of a qualified name.
         l.registerLazySingleton<Counter>([&l] { return l.get<Counter>(); });
         l.get<Counter>();
       },
       "cycle", "Counter -> service_locator_test::Counter"},
      {"cycle through two keys",
       [](ServiceLocator& l) {
         l.registerLazySingleton<Ring>([&l] { return std::make_shared<Ring>(Ring{l.get<Link>()}); });
         l.registerFactory<Link>([&l] { return std::make_shared<Link>(Link{l.get<Ring>()}); });
         l.get<Ring>();
       },
       "cycle", "Ring -> service_locator_test::Link -> service_locator_test::Ring"},
      {"builder that returns nothing",
       [](ServiceLocator& l) {
         l.registerLazySingleton<Counter>([] { return std::shared_ptr<Counter>(); });
         l.get<Counter>();
       },
       "returned no object", "Counter"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ServiceLocator locator;
    try {
      // A misuse that returns normally falls through to the failure below. An exception of another
      // type is not caught here and fails the test as well.
      row.misuse(locator);
      ADD_FAILURE() << "no error";
    } catch (const ServiceLocatorError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(row.what), std::string::npos) << message;
      EXPECT_NE(message.find(row.type), std::string::npos) << message;
    }
  }
}

TEST(ServiceLocatorTest, FailedBuildIsRetriedByTheNextLookup) {
  ServiceLocator locator;
  int builds = 0;
  locator.registerLazySingleton<Counter>([&builds]() -> std::shared_ptr<Counter> {
    // The count rises before the throw, so the failed build is 1 and the good one 2. The third
    // lookup gets the kept object and leaves the count at 2. The failed key must not stay marked
    // as being built, or the retry would look like a cycle.
    if (++builds == 1) throw std::runtime_error("not yet");
    return std::make_shared<Counter>();
  });
  EXPECT_THROW(locator.get<Counter>(), std::runtime_error);
  auto counter = locator.get<Counter>();
  EXPECT_TRUE(counter);
  EXPECT_EQ(locator.get<Counter>(), counter);
  EXPECT_EQ(builds, 2);
}

}  // namespace service_locator_test
