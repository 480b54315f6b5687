// The zig-zag coin: its chain of arcs out and back, and how it travels it in physics steps.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/MoveFlyCoin.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class MoveFlyCoinTest : public testsupport::EngineTest {
 protected:
  // A coin under a parent of the given scale (world units per local unit).
  MoveFlyCoin* Coin(float parentScale) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetLocalScale({parentScale, parentScale, 1});
    return GameObject::Create("FlyCoin", parent)->AddComponent<MoveFlyCoin>();
  }
};

TEST_F(MoveFlyCoinTest, WayPointsAlternateArcsAboveAndBelowTheLineAndComeBack) {
  MoveFlyCoin* coin = Coin(1);
  const auto& points = coin->LineWayPoints();
  ASSERT_EQ(points.size(), 89u);
  ASSERT_EQ(coin->Targets().size(), 10u);
  EXPECT_EQ(coin->Targets().front(), (Vec3{-1350, 400, 0}));
  EXPECT_FLOAT_EQ(coin->Targets().back().x, 350);

  const float step = 1700.0f / 9;
  for (int k = 0; k < 9; ++k) {
    // Control point at y 500 on even arcs, 300 on odd ones: B(t).y = 400 ± 200 t (1 − t).
    const float sign = k % 2 == 0 ? 1 : -1;
    for (int j = 0; j < 5; ++j) {
      SCOPED_TRACE(testing::Message() << "arc " << k << " point " << j);
      const float t = j / 5.0f;
      const Vec3 p = points[k * 5 + j];
      EXPECT_NEAR(p.x, -1350 + step * (k + t), 1e-3);
      EXPECT_NEAR(p.y, 400 + sign * 200 * t * (1 - t), 1e-3);
    }
  }
  EXPECT_NEAR(points[2].y, 448, 1e-3);
  EXPECT_NEAR(points[7].y, 352, 1e-3);
  // Back along the same points, without visiting the turning point twice.
  for (int i = 0; i < 44; ++i) EXPECT_EQ(points[45 + i], points[43 - i]);
  EXPECT_EQ(points.back(), points.front());
}

TEST_F(MoveFlyCoinTest, MovesAtAFixedWorldSpeedInPhysicsSteps) {
  struct Case {
    float parentScale;
    float localPerSecond;
  };
  // 0.22 world units of the tuned layout a second, 211.2 UI units; a scaled parent scales it.
  for (Case c : {Case{1, 211.2f}, Case{2, 105.6f}}) {
    SCOPED_TRACE(c.parentScale);
    MoveFlyCoin* coin = Coin(c.parentScale);
    const Vec3 start = coin->gameObject()->localPosition();
    EXPECT_EQ(start, coin->LineWayPoints()[0]);
    Run(0.1, 0.02);  // not yet at the first way point
    const Vec3 now = coin->gameObject()->localPosition();
    EXPECT_NEAR(std::hypot(now.x - start.x, now.y - start.y), c.localPerSecond * 0.1f, c.localPerSecond * 0.003);
    EXPECT_EQ(coin->CurrentPointIndex(), 1);
  }
}

TEST_F(MoveFlyCoinTest, FliesTheWholeWayOutAndBackAndStartsAgainOnActivation) {
  MoveFlyCoin* coin = Coin(0.01f);  // 21120 local units a second: a step passes a way point and stops on it
  GameObject* object = coin->gameObject();
  Run(10, 0.1);
  EXPECT_GT(coin->CurrentPointIndex(), 44);  // past the turning point
  Run(15, 0.1);
  EXPECT_EQ(coin->CurrentPointIndex(), 89);
  EXPECT_EQ(object->localPosition(), (Vec3{-1350, 400, 0}));
  Run(1, 0.1);
  EXPECT_EQ(object->localPosition(), (Vec3{-1350, 400, 0}));  // stays at the end

  object->SetActive(false);
  object->SetLocalPosition({0, 0, 0});
  object->SetActive(true);
  EXPECT_EQ(coin->CurrentPointIndex(), 1);
  EXPECT_EQ(object->localPosition(), coin->LineWayPoints()[0]);
  EXPECT_TRUE(coin->IsMoving());
}

}  // namespace
