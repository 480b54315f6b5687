// Templates: a stored tree comes back as live objects with fields and references bound before
// anything wakes, and a live tree can be captured and copied.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks how component trees move between stored JSON and live objects. SampleLabel and
// SampleWindow expose their fields through VisitFields, and the fixture registers both under the
// type names that the JSON uses. Most tests then instantiate the SampleWindow fixture, and some
// capture the live tree and instantiate the capture again. The rest feed in malformed or odd JSON,
// or load assets by path, and check the exceptions, log messages or null results.
class SampleLabel : public Component {
 public:
  std::string text;
  Color color;
  void VisitFields(FieldVisitor& v) override {
    v.Field("text", text);
    v.Field("color", color);
  }
};

enum class Mode { Off = 0, Slow = 1, Fast = 2 };

class SampleWindow : public Component {
 public:
  Handle<GameObject> _CloseBtn;
  Handle<SampleLabel> _TitleLabel;
  std::vector<Handle<SampleLabel>> _Rows;
  float speed = 1;
  Mode mode = Mode::Off;
  std::vector<std::string> tags;
  // Not passed to VisitFields, so it is not part of the stored fields; each instance fills it in
  // its own Awake.
  std::string titleSeenInAwake;

  // The names given here are the keys under "fields" in the JSON, so renaming one also means
  // changing the stored fixture and the capture test.
  void VisitFields(FieldVisitor& v) override {
    v.Field("_CloseBtn", _CloseBtn);
    v.Field("_TitleLabel", _TitleLabel);
    v.Field("_Rows", _Rows);
    v.Field("speed", speed);
    v.Field("mode", mode);
    v.Field("tags", tags);
  }
  // Keeps what the reference showed at wake time; a handle bound later would leave "<unbound>"
  // here even though the field looks right afterwards.
  void Awake() override { titleSeenInAwake = _TitleLabel ? _TitleLabel->text : "<unbound>"; }
};

class TemplateTest : public testsupport::EngineTest {
 protected:
  // These strings must match "type" in the JSON. GoogleTest builds a new fixture for each test, so
  // the same names are registered repeatedly.
  TemplateTest() {
    ComponentRegistry::Register<SampleLabel>("SampleLabel");
    ComponentRegistry::Register<SampleWindow>("SampleWindow");
  }
  std::shared_ptr<const Template> Sample() {
    Resources fixtures(std::filesystem::path(IT_TEST_FIXTURES_DIR) / "assets");
    auto sample = fixtures.Load<Template>("Windows/SampleWindow");
    // EXPECT rather than ASSERT, because the fatal form can only be used in functions returning
    // void.
    EXPECT_TRUE(sample);
    return sample;
  }
};

TEST_F(TemplateTest, InstantiateBindsFieldsAndReferencesBeforeAwake) {
  GameObject* root = GameObject::Create("UIRoot");
  GameObject* window = Instantiate(*Sample(), root);
  ASSERT_EQ(window->Parent(), root);
  auto* view = window->GetComponent<SampleWindow>();
  ASSERT_NE(view, nullptr);

  // "Hello" needs both the handle and the label's own text to be in place before the window's
  // Awake.
  EXPECT_EQ(view->titleSeenInAwake, "Hello");
  EXPECT_EQ(view->_CloseBtn.Get(), window->FindChild("Panel/_CloseBtn"));
  EXPECT_EQ(view->_TitleLabel->color, (Color{1, 128 / 255.0f, 0, 1}));
  ASSERT_EQ(view->_Rows.size(), 2u);
  EXPECT_EQ(view->_Rows[1]->text, "second");
  EXPECT_FALSE(view->_Rows[1]->enabled());
  EXPECT_EQ(view->speed, 2.5f);
  EXPECT_EQ(view->mode, Mode::Fast);
  EXPECT_EQ(view->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(window->layer(), 5);
  // Rows is inactive, yet its children were bound above and FindChild still reaches it.
  EXPECT_FALSE(window->FindChild("Panel/Rows")->activeSelf());
  EXPECT_EQ(window->FindChild("Panel/_CloseBtn")->position(), (Vec3{200, 280, 0}));
}

TEST_F(TemplateTest, CaptureOfAnInstanceGivesBackTheTemplate) {
  auto sample = Sample();
  GameObject* window = Instantiate(*sample);
  auto captured = Template::Capture(*window);
  auto tree = nlohmann::json::parse(captured->ToJson());
  auto fields = tree["components"][0]["fields"];
  EXPECT_EQ(fields["_CloseBtn"], "Panel/_CloseBtn");
  // Component references are stored as the path of their object, relative to the captured root and
  // without the root's name.
  EXPECT_EQ(fields["_Rows"], nlohmann::json::parse(R"(["Panel/Rows/Row0", "Panel/Rows/Row1"])"));
  // Enums are stored as their number: Mode::Fast is 2.
  EXPECT_EQ(fields["mode"], 2);
  EXPECT_EQ(tree["children"][0]["children"][2]["active"], false);
  // Field values and references survive the round trip.
  GameObject* copy = Instantiate(*captured);
  auto* view = copy->GetComponent<SampleWindow>();
  EXPECT_EQ(view->_TitleLabel->text, "Hello");
  EXPECT_EQ(view->_CloseBtn.Get(), copy->FindChild("Panel/_CloseBtn"));
  EXPECT_EQ(view->_Rows[0].Get(), copy->FindChild("Panel/Rows/Row0")->GetComponent<SampleLabel>());
  // Comparing parsed trees instead of text keeps key order and spacing out of the result.
  EXPECT_EQ(nlohmann::json::parse(Template::Capture(*copy)->ToJson()), nlohmann::json::parse(captured->ToJson()));
}

TEST_F(TemplateTest, CopyOfALiveTreePointsIntoTheCopy) {
  GameObject* original = Instantiate(*Sample());
  // Changed after instantiation, so finding it in the copy proves that the live state was copied,
  // not the template.
  original->GetComponent<SampleWindow>()->_TitleLabel->text = "Changed";
  GameObject* copy = Instantiate(*original);
  auto* view = copy->GetComponent<SampleWindow>();
  EXPECT_EQ(view->_TitleLabel->text, "Changed");
  EXPECT_EQ(view->_TitleLabel->gameObject()->Root(), copy);

  GameObject::Destroy(original);
  // Runs a frame so that the destruction has taken effect before the handle is tested.
  Step();
  EXPECT_TRUE(view->_CloseBtn) << "the copy does not depend on the original";
}

TEST_F(TemplateTest, ReferencesOutsideTheTreeAreDroppedWithAWarning) {
  GameObject* outsider = GameObject::Create("Outsider");
  GameObject* window = Instantiate(*Sample());
  // The outsider has no path below the window, so the capture has nothing to store for it.
  window->GetComponent<SampleWindow>()->_CloseBtn = outsider;
  LogCapture log;
  auto captured = Template::Capture(*window);
  EXPECT_TRUE(log.Contains("outside the captured tree", LogLevel::Warning));
  EXPECT_FALSE(Instantiate(*captured)->GetComponent<SampleWindow>()->_CloseBtn);
}

TEST_F(TemplateTest, BadTemplatesAreReportedNotGuessed) {
  struct Case {
    const char* json;
    const char* complaint;
  };
  // The last case has a valid root and a bad child, so the message must also say where in the tree
  // the fault lies.
  for (const Case& c : {Case{"{", "not valid JSON"}, Case{R"({"children": []})", "no \"name\""},
                        Case{R"({"name": "A", "components": [{"fields": {}}]})", "without a \"type\""},
                        Case{R"({"name": "A", "children": [{"name": 3}]})", "children[0]"}}) {
    try {
      Template::Parse(c.json, "case");
      // Non-fatal, so the remaining cases still run.
      ADD_FAILURE() << c.json;
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
    }
  }

  LogCapture log;
  // Well-formed JSON with unusable content does not throw: the unknown component is logged, and
  // the label after it is still created.
  auto odd = Template::Parse(R"({"name": "A", "components": [{"type": "NoSuchThing"},
      {"type": "SampleLabel", "fields": {"text": 12, "color": "blue"}}]})");
  GameObject* a = Instantiate(*odd);
  EXPECT_TRUE(log.Contains("unknown type 'NoSuchThing'"));
  EXPECT_TRUE(log.Contains("field text has a value of the wrong kind", LogLevel::Warning));
  EXPECT_EQ(a->GetComponent<SampleLabel>()->text, "") << "a wrong value leaves the default";
}

TEST_F(TemplateTest, MissingResourcesAreNullAndPathsStayInsideTheFolder) {
  Resources fixtures(std::filesystem::path(IT_TEST_FIXTURES_DIR) / "assets");
  EXPECT_EQ(fixtures.Load<Template>("Windows/Nothing"), nullptr);
  // This path leads back to a file that exists and loads below, so null means the ".." was
  // refused, not that the file was missing.
  EXPECT_EQ(fixtures.Load<TextAsset>("../assets/Windows/SampleWindow"), nullptr);
  // Joining an absolute path with std::filesystem discards the folder on the left, so this would
  // otherwise leave the assets folder.
  EXPECT_EQ(fixtures.Load<TextAsset>("/etc/passwd"), nullptr);
  auto text = fixtures.Load<TextAsset>("Windows/SampleWindow");
  // Stops here on null; otherwise two failed loads would compare equal and pass as cached.
  ASSERT_TRUE(text);
  EXPECT_EQ(fixtures.Load<TextAsset>("Windows/SampleWindow"), text) << "loaded once, then cached";
}

}  // namespace
