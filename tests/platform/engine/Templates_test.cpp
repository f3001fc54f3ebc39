// Templates and their copies: a template never runs and is never found; a copy brings its subtree,
// registered components and values, with references inside it moved into the copy.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok::enginetest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Component with one field for each kind of value a copy has to carry: plain numbers, a string, a
// list, object references and a typed component handle. Awake and Update write the object's name
// and the call to the journal, so the tests can check both who ran and in which order.
class Part : public Component {
 public:
  void Awake() override {
    // Keeps the count as it stood when Awake ran. A copy whose values arrived after Awake would
    // show 0 here instead of 3, and -1 means Awake did not run at all.
    countSeenInAwake = count;
    note(gameObject().name() + ".Awake");
  }
  void Update() override { note(gameObject().name() + ".Update"); }

  // The registry learns the fields from this list. countSeenInAwake is left out on purpose of the
  // test: it records what happened to one instance and is not a value to carry over.
  static void describe(TypeBuilder<Part>& t) {
    t.field("count", &Part::count)
        .field("speed", &Part::speed)
        .field("label", &Part::label)
        .field("list", &Part::list)
        .field("target", &Part::target)
        .field("partner", &Part::partner)
        .field("outside", &Part::outside)
        .field("many", &Part::many);
  }

  int count = 0;
  float speed = 0;
  std::string label;
  std::vector<int> list;
  ObjectRef target;
  Handle<Part> partner;
  ObjectRef outside;
  std::vector<ObjectRef> many;
  int countSeenInAwake = -1;
};

// Describes just its own field. The fields of Part come in through the base type named at
// registration, which the copy test checks with count on the Glow object.
class Special : public Part {
 public:
  static void describe(TypeBuilder<Special>& t) { t.field("bonus", &Special::bonus); }
  int bonus = 0;
};

// Stays out of the registry, so a copy of its object leaves it behind and the log mentions an
// unregistered component.
class Unlisted : public Component {};

class TemplatesTest : public EngineTest {
 protected:
  // Builds the template the tests share: Ball with the children Trail (index 0) and Glow (index 1,
  // inactive). Trail holds two Parts, the second one disabled. The order of creation matters,
  // because the tests reach children and components by index.
  TemplatesTest() {
    TypeRegistry::global().add<Part>("EngineTestPart");
    TypeRegistry::global().add<Special, Part>("EngineTestSpecial");

    goal = world->createObject("Goal");
    // Objects created under a template belong to it, so Trail and Glow need no createTemplate call
    // of their own.
    ball = world->createTemplate("Ball");
    ball->transform().setLocalPosition({0, 1, 2});
    GameObject* trail = world->createObject("Trail", &ball->transform());
    GameObject* glow = world->createObject("Glow", &ball->transform());
    glow->setActive(false);

    ballPart = ball->addComponent<Part>();
    ball->addComponent<Unlisted>();
    Part* trailPart = trail->addComponent<Part>();
    Special* glowPart = glow->addComponent<Special>();
    Part* idle = trail->addComponent<Part>();
    idle->setEnabled(false);

    ballPart->count = 3;
    ballPart->speed = 1.5f;
    ballPart->label = "ball";
    ballPart->list = {1, 2};
    // The references cover each direction: down to a child, across to a child's component, out to
    // Goal, and below from Trail back up to Ball.
    ballPart->target = trail;
    ballPart->partner = trailPart;
    ballPart->outside = goal;
    ballPart->many = {ObjectRef(glow), ObjectRef(goal), ObjectRef(ball)};
    trailPart->target = ball;
    trailPart->partner = ballPart;
    glowPart->count = 5;
    glowPart->bonus = 7;
  }

  // The index counts all components of the object, not just Parts, and the cast is unchecked, so
  // the caller must know that a Part sits there. On the template itself index 1 is the Unlisted
  // component.
  static Part* part(GameObject* o, size_t index = 0) {
    return static_cast<Part*>(o->components().at(index).get());
  }
  // The child must exist: Transform::child gives null for an index out of range, and the result is
  // dereferenced at once.
  static GameObject* child(GameObject* o, int index) {
    return &o->transform().child(index)->gameObject();
  }

  GameObject* goal = nullptr;
  GameObject* ball = nullptr;
  Part* ballPart = nullptr;
};

TEST_F(TemplatesTest, ATemplateNeverRunsAndIsNeverFound) {
  frames(3);
  EXPECT_THAT(journal.take(), IsEmpty());
  EXPECT_TRUE(ball->isTemplate());
  EXPECT_TRUE(child(ball, 0)->isTemplate());
  EXPECT_FALSE(ball->activeInHierarchy());
  EXPECT_EQ(world->find("Ball"), nullptr);
  EXPECT_EQ(world->find("Trail"), nullptr);
  EXPECT_EQ(world->findComponent<Part>(), nullptr);
  // Still the initial value, so not even Awake ran on the template's component.
  EXPECT_EQ(ballPart->countSeenInAwake, -1);
}

TEST_F(TemplatesTest, ACopyBringsTheSubtreeWithItsComponentsAndValues) {
  GameObject* copy = world->instantiate(*ball);
  ASSERT_NE(copy, ball);
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(world->find("Ball"), copy);
  EXPECT_EQ(world->find("Ball/Trail"), child(copy, 0));
  ASSERT_EQ(copy->transform().childCount(), 2);
  EXPECT_EQ(child(copy, 0)->name(), "Trail");
  EXPECT_EQ(child(copy, 1)->name(), "Glow");
  EXPECT_FALSE(child(copy, 1)->activeSelf());
  EXPECT_EQ(copy->transform().localPosition(), (Vec3{0, 1, 2}));

  // Registered components only, in order, with their flags and values.
  ASSERT_EQ(copy->components().size(), 1u);
  // The template's Ball has two components, but the copy has one, since Unlisted was not carried
  // over.
  Part* p = part(copy);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->label, "ball");
  EXPECT_EQ(p->list, (std::vector<int>{1, 2}));
  ASSERT_EQ(child(copy, 0)->components().size(), 2u);
  EXPECT_TRUE(part(child(copy, 0), 0)->enabled());
  EXPECT_FALSE(part(child(copy, 0), 1)->enabled());
  // The cast inside part() proves nothing about the real type. The dynamic_cast does: the copy
  // must be a Special, not a plain Part with the base fields filled in.
  auto* special = dynamic_cast<Special*>(part(child(copy, 1)));
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->bonus, 7);
  EXPECT_EQ(special->count, 5);  // a field of its base type
  EXPECT_NE(log.text().find("unregistered"), std::string::npos);
}

TEST_F(TemplatesTest, ReferencesInsideTheTemplatePointIntoTheCopy) {
  GameObject* copy = world->instantiate(*ball);
  Part* p = part(copy);
  GameObject* trail = child(copy, 0);
  Part* trailPart = part(trail);

  EXPECT_EQ(p->target.get(), trail);
  EXPECT_EQ(p->partner.get(), trailPart);
  EXPECT_EQ(trailPart->target.get(), copy);
  EXPECT_EQ(trailPart->partner.get(), p);
  // One list mixes both kinds of reference: Glow and Ball move to their counterparts in the copy,
  // while Goal between them stays as it is, and the order is kept.
  EXPECT_THAT(p->many, ElementsAre(ObjectRef(child(copy, 1)), ObjectRef(goal), ObjectRef(copy)));
  EXPECT_EQ(p->outside.get(), goal);  // outside the template: unchanged
  EXPECT_FALSE(trailPart->outside.isSet());

  // The template keeps its own references, and a second copy gets references of its own.
  EXPECT_EQ(ballPart->target.get(), child(ball, 0));
  GameObject* second = world->instantiate(*ball);
  EXPECT_EQ(part(second)->target.get(), child(second, 0));
  EXPECT_EQ(part(child(second, 0))->partner.get(), part(second));
}

TEST_F(TemplatesTest, ACopyWakesWithItsValuesAndStartsOnTheNextFrame) {
  GameObject* copy = world->instantiate(*ball);
  // Awake runs inside instantiate, before any frame. Trail appears twice because its disabled Part
  // wakes too; in the frame below that Part gets no Update, so Trail appears once.
  EXPECT_THAT(journal.take(),
              ElementsAre("Ball.Awake", "Trail.Awake", "Trail.Awake"));  // Glow is inactive
  EXPECT_EQ(part(copy)->countSeenInAwake, 3);
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("Ball.Update", "Trail.Update"));
}

TEST_F(TemplatesTest, ACopyCanBePlacedInTheWorldOrUnderAParent) {
  // The given pose replaces the template's own position {0, 1, 2}.
  GameObject* placed = world->instantiate(*ball, Vec3{4, 0, -9}, Quat::euler(0, 180, 0));
  EXPECT_EQ(placed->transform().position(), (Vec3{4, 0, -9}));
  EXPECT_TRUE(sameRotation(placed->transform().rotation(), Quat::euler(0, 180, 0)));

  GameObject* rack = world->createObject("Rack");
  rack->transform().setLocalPosition({10, 0, 0});
  // With just a parent given, the copy keeps the template's local position, so the world position
  // is {10, 0, 0} + {0, 1, 2} = {10, 1, 2}.
  GameObject* racked = world->instantiate(*ball, &rack->transform());
  EXPECT_EQ(racked->transform().parent(), &rack->transform());
  EXPECT_EQ(racked->transform().position(), (Vec3{10, 1, 2}));
  EXPECT_EQ(world->find("Rack/Ball"), racked);
}

TEST_F(TemplatesTest, AnActiveSceneObjectCanBeCopiedToo) {
  GameObject* copy = world->instantiate(*goal);
  EXPECT_EQ(copy->name(), "Goal");
  EXPECT_NE(copy, goal);
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_TRUE(copy->activeInHierarchy());
}

}  // namespace
}  // namespace varnok::enginetest
