/*
 * Builds a demo scene of GUI widgets entirely in code. Build makes a root, a window panel, two
 * pages and the tabs that switch between them; each page is filled with cards, and each card by
 * small helpers that create an object under a parent, add a component and set it up. Positions are
 * local to the parent, so moving a card moves all it holds. Click and change callbacks outlive the
 * functions that set them, so they mostly keep handles to the objects they touch. Order matters in
 * places: the texts are loaded before they are looked up, and pages exist before their tabs.
 */
#include "platform/gui/Gallery.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/AlphaTween.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Button.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/ColorTween.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/Grid.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Localize.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"
#include "platform/gui/ParticleWidget.h"
#include "platform/gui/PopupList.h"
#include "platform/gui/PositionTween.h"
#include "platform/gui/Root.h"
#include "platform/gui/RotationTween.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Table.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Typewriter.h"

namespace gui::Gallery {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// MakeSprite, the popup list's background and the particle renderer all take their sprites from
// this one atlas.
constexpr const char* kAtlas = "Gallery";
// Latin text in a proportional face; texts that may be Japanese in a proportional Japanese one.
constexpr const char* kBodyFont = "sans-serif";
constexpr const char* kBoldFont = "sans-serif:bold";
constexpr const char* kJapaneseFont = "IPAPGothic:lang=ja";

// The markup in Inked spells the same ink in hex (0x2B is 43, and 43/255 is about 0.17), so change
// the two together.
constexpr Color kInk{0.17f, 0.23f, 0.40f, 1};       // body text on cards
constexpr Color kMutedInk{0.54f, 0.58f, 0.69f, 1};  // captions
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0.24f, 0.84f, 0.55f, 1};
constexpr Color kOrange{1.0f, 0.60f, 0.27f, 1};
constexpr Color kBlue{0.25f, 0.66f, 0.96f, 1};
constexpr Color kCoral{1.0f, 0.42f, 0.45f, 1};
constexpr Color kSun{1.0f, 0.83f, 0.30f, 1};
constexpr Color kPaleDial{0.88f, 0.91f, 0.96f, 1};

// Markup colours tint the label's colour, so texts with coloured parts are white labels whose
// ink is markup too.
std::string Inked(const std::string& text) { return "[2B3A67]" + text + "[-]"; }

// Depths inside the gallery's panel: cards under their contents.
constexpr int kCardDepth = 1;
// Fills go one above this, at 4, which still leaves them under the texts at 5.
constexpr int kItemDepth = 3;
constexpr int kTextDepth = 5;

// The position is in the parent's local units, with z fixed at 0.
GameObject* MakeObject(const std::string& name, GameObject* parent, Vec2 position) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLocalPosition({position.x, position.y, 0});
  return object;
}

// Sizes are cut to whole units. The depth ranks the sprite only among widgets of the same nearest
// panel; between panels the panels' own sorting order and depth decide.
Sprite* MakeSprite(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const char* sprite, int depth,
                   SpriteType type = SpriteType::Simple, Color color = kWhite) {
  auto* widget = MakeObject(name, parent, position)->AddComponent<Sprite>();
  widget->SetAtlas(kAtlas);
  widget->SetSpriteName(sprite);
  widget->SetType(type);
  widget->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
  widget->SetDepth(depth);
  widget->SetColor(color);
  return widget;
}

// Sits one depth above kItemDepth, so a fill covers the frame or dial face that the caller makes
// at the same place.
Sprite* MakeFill(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const char* sprite,
                 FillDirection direction, float amount, Color color = kWhite) {
  Sprite* fill = MakeSprite(name, parent, position, size, sprite, kItemDepth + 1, SpriteType::Filled, color);
  fill->SetFillDirection(direction);
  fill->SetFillAmount(amount);
  return fill;
}

// Each label starts at kTextDepth, above cards, items and fills; a caller that needs another depth
// sets it afterwards, as OpenPopup does.
Label* MakeLabel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                 int fontSize, Color color = kInk, const char* font = kBodyFont) {
  auto* label = MakeObject(name, parent, position)->AddComponent<Label>();
  label->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
  label->SetFont(font);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetDepth(kTextDepth);
  label->SetText(text);
  return label;
}

// A label whose left edge sits at the position (titles and captions read from the left).
Label* MakeLeftLabel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                     int fontSize, Color color = kInk, const char* font = kBodyFont) {
  Label* label = MakeLabel(name, parent, position, size, text, fontSize, color, font);
  // x = 0 puts the pivot on the left edge and y = 0.5 half way up, so the position gives the left
  // end of the text's middle line.
  label->SetPivot({0, 0.5f});
  return label;
}

// A white card from its top edge down, with its title at the top left.
GameObject* MakeCard(const std::string& name, GameObject* parent, float top, float height, const std::string& title) {
  // Contents are placed from the card's centre, not its top. A card with top 655 and height 345
  // has its centre at 482.5 and its lower edge at 310, which leaves a gap of 15 before the next
  // card's top at 295.
  GameObject* card = MakeObject(name, parent, {0, top - height / 2});
  MakeSprite("Card", card, {}, {1010, height}, "Card", kCardDepth, SpriteType::Sliced);
  // The title starts 45 units in from the card's left edge (-505) and is centred 48 below its top
  // edge, whatever the card's height.
  MakeLeftLabel("Title", card, {-460, height / 2 - 48}, {700, 56}, title, 40, kInk, kBoldFont);
  return card;
}

// The looks of a button are serialized fields only (window templates set them); the gallery
// sets them the same way a template would.
class ButtonLooks final : public engine::FieldVisitor {
 public:
  // The values come by reference, so assigning here writes into the visited object itself. Fields
  // are matched by name alone: a renamed field would keep its old value without any error.
  void Field(std::string_view name, Color& value) override {
    if (name == "hoverTint") value = {1.12f, 1.12f, 1.12f, 1};
    if (name == "pressedTint") value = {0.82f, 0.82f, 0.82f, 1};
    if (name == "disabledTint") value = {0.9f, 0.9f, 0.9f, 0.45f};  // faded rather than darkened
  }
  void Field(std::string_view name, engine::Vec3& value) override {
    if (name == "hoverScale") value = {1.04f, 1.04f, 1};
    if (name == "pressedScale") value = {0.94f, 0.94f, 1};
  }
  // Fields of the remaining kinds, references included, keep what they hold.
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int32_t&) override {}
  void Field(std::string_view, int64_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, std::vector<std::string>&) override {}
  void Field(std::string_view, std::vector<int32_t>&) override {}
  void Field(std::string_view, std::vector<float>&) override {}

 protected:
  void Reference(std::string_view, engine::ReferenceSlot&) override {}
  void References(std::string_view, engine::ReferenceListSlot&) override {}
};

// A chunky button with a caption: brighter and a little larger under the pointer, darker and
// smaller while pressed, faded while disabled.
Button* MakeButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                   Color color) {
  // The face sprite's object is also the button's object. ShinyBtn in BuildEffects relies on this
  // when it asks the button's object for its Sprite.
  Sprite* face = MakeSprite(name, parent, position, size, "Button", kItemDepth, SpriteType::Sliced, color);
  GameObject* object = face->gameObject();
  // On the same object as the face, so clicks are ranked by the face's own depth and order.
  object->AddComponent<BoxCollider>();
  auto* button = object->AddComponent<Button>();
  ButtonLooks looks;
  // Has to come after AddComponent, since the visitor changes this one button's fields and not
  // some shared default.
  button->VisitFields(looks);
  // The caption is a child of the face, so it follows the button's scaling. It is 40 units smaller
  // each way: a 280 by 110 button leaves it 240 by 70.
  Label* caption = MakeLabel("Label", object, {0, 6}, {size.x - 40, size.y - 40}, text, 44, kWhite, kBoldFont);
  caption->SetEffectStyle(LabelEffect::Shadow);
  caption->SetEffectColor({0, 0, 0, 0.25f});
  caption->SetEffectDistance({0, 3});
  return button;
}

// The header is centred at 845 and its ribbon is 170 tall, so it reaches from 760 to 930, just
// inside the backdrop's top edge at 960. The tabs begin below it at 747.
void BuildHeader(GameObject* window) {
  GameObject* header = MakeObject("Header", window, {0, 845});
  MakeSprite("Ribbon", header, {}, {1040, 170}, "Header", kCardDepth, SpriteType::Sliced);
  Label* title = MakeLabel("TitleLabel", header, {0, 22}, {960, 84}, "Toolkit Gallery", 68, kWhite, kBoldFont);
  title->SetEffectStyle(LabelEffect::Shadow);
  title->SetEffectColor({0.6f, 0.15f, 0.2f, 0.55f});
  title->SetEffectDistance({0, 4});
  MakeLabel("SubtitleLabel", header, {0, -42}, {960, 44}, "every widget of the game's UI, in one place", 32,
            {1, 1, 1, 0.92f});
}

// The upper row shows simple and sliced sprites, the lower one filled sprites. Each filled sprite
// has a full-size frame or face behind it, so that the part left empty still shows.
void BuildSprites(GameObject* page) {
  GameObject* card = MakeCard("Sprites", page, 655, 345, "Sprites");
  // Row one: simple sprites, and one sliced sprite at two sizes (the corners keep theirs).
  MakeSprite("Coin", card, {-400, 50}, {110, 110}, "Coin", kItemDepth);
  MakeSprite("Star", card, {-270, 52}, {110, 110}, "Star", kItemDepth);
  MakeLeftLabel("SimpleCaption", card, {-455, -22}, {240, 30}, "simple", 24, kMutedInk);
  MakeSprite("SmallBadge", card, {-80, 50}, {140, 64}, "Badge", kItemDepth, SpriteType::Sliced, kBlue);
  Sprite* wide = MakeSprite("WideBadge", card, {230, 50}, {400, 64}, "Badge", kItemDepth, SpriteType::Sliced, kOrange);
  // A child of the badge, so its position is measured from the badge's centre and not the card's.
  MakeLabel("Label", wide->gameObject(), {0, 2}, {360, 44}, "Sliced: corners keep their size", 26, kWhite);
  MakeLeftLabel("SlicedCaption", card, {-150, -22}, {240, 30}, "sliced", 24, kMutedInk);

  // Row two: filled sprites, from the left, from the right (inverted), from the bottom, radial.
  auto bar = [&](const std::string& name, float y, float amount, bool invert, const std::string& text) {
    // The frame is 400 by 52 and the fill 384 by 36, which leaves a rim of 8 on every side. Their
    // depths 3, 4 and 5 stack frame, fill and label.
    MakeSprite(name + "Frame", card, {-250, y}, {400, 52}, "BarFrame", kItemDepth, SpriteType::Sliced);
    Sprite* fill = MakeFill(name, card, {-250, y}, {384, 36}, "BarFill", FillDirection::Horizontal, amount);
    // The direction stays horizontal; the flag alone decides which end the bar fills from.
    fill->SetInvert(invert);
    Label* label = MakeLabel(name + "Label", card, {-250, y + 1}, {360, 36}, text, 26, kWhite, kBoldFont);
    label->SetEffectStyle(LabelEffect::Outline);
    label->SetEffectColor({0.11f, 0.16f, 0.31f, 1});
  };
  bar("StrengthBar", -70, 0.7f, false, "70%");
  bar("RestBar", -135, 0.35f, true, "35%, from the right");
  // Same rim of 8 as the bars: 52 by 130 around 36 by 114.
  MakeSprite("TankFrame", card, {20, -102}, {52, 130}, "BarFrame", kItemDepth, SpriteType::Sliced);
  MakeFill("Tank", card, {20, -102}, {36, 114}, "BarFill", FillDirection::Vertical, 0.6f);

  // amounts and colours are read by the same index, so they must stay equally long and match the
  // loop's count.
  const float amounts[] = {0.25f, 0.6f, 0.9f};
  const Color colours[] = {kCoral, kSun, kBlue};
  for (int i = 0; i < 3; ++i) {
    std::string name = "Dial" + std::to_string(i + 1);
    // Centres at 150, 275 and 400; dials 110 wide leave gaps of 15.
    Vec2 at{150 + 125.0f * static_cast<float>(i), -102};
    // The face uses the same sprite as the fill, in a pale colour, so the two outlines match
    // exactly and the face shows where the fill stops.
    MakeSprite(name + "Face", card, at, {110, 110}, "Dial", kItemDepth, SpriteType::Simple, kPaleDial);
    MakeFill(name, card, at, {110, 110}, "Dial", FillDirection::Radial360, amounts[i], colours[i]);
    // Adding 0.5 before the cast rounds to the nearest whole number, so a product that lands a
    // hair under 90 still reads 90%.
    MakeLabel(name + "Label", card, at, {90, 40}, std::to_string(static_cast<int>(amounts[i] * 100 + 0.5f)) + "%", 28,
              kInk, kBoldFont);
  }
}

// Each sample label lies over a Field sprite somewhat larger than itself, which makes the label's
// limits visible: 264 by 44 in a 300 by 64 box for the alignments, 268 by 84 in a 300 by 110 box
// for the overflow samples.
void BuildLabels(GameObject* page) {
  GameObject* card = MakeCard("Labels", page, 295, 490, "Labels");
  // Alignment inside a box of the same width.
  const char* names[] = {"LeftLabel", "CenterLabel", "RightLabel"};
  // names, texts and alignments run in parallel by index.
  const char* texts[] = {"Left", "Centre", "Right"};
  const LabelAlignment alignments[] = {LabelAlignment::Left, LabelAlignment::Center, LabelAlignment::Right};
  for (int i = 0; i < 3; ++i) {
    // Centres at -330, 0 and 330, the same columns as the overflow boxes below.
    Vec2 at{-330 + 330.0f * static_cast<float>(i), 130};
    MakeSprite(std::string(names[i]) + "Box", card, at, {300, 64}, "Field", kItemDepth, SpriteType::Sliced);
    MakeLabel(names[i], card, at, {264, 44}, texts[i], 34)->SetAlignment(alignments[i]);
  }
  // Overflow: shrink to fit, clamp to the lines that fit, and markup.
  MakeSprite("ShrinkBox", card, {-330, 20}, {300, 110}, "Field", kItemDepth, SpriteType::Sliced);
  // Same box as the clamped label but a larger font (40 against 30), with a text too long for it
  // at that size.
  Label* shrink = MakeLabel("ShrinkLabel", card, {-330, 20}, {268, 84}, "This long text shrinks until it fits", 40);
  shrink->SetOverflowMethod(LabelOverflow::ShrinkContent);
  MakeSprite("ClampBox", card, {0, 20}, {300, 110}, "Field", kItemDepth, SpriteType::Sliced);
  Label* clamp = MakeLabel("ClampLabel", card, {0, 20}, {268, 84},
                           "Clamped text keeps its size and drops the lines that do not fit", 30);
  clamp->SetOverflowMethod(LabelOverflow::ClampContent);
  MakeSprite("MarkupBox", card, {330, 20}, {300, 110}, "Field", kItemDepth, SpriteType::Sliced);
  // The label is white because markup colours are multiplied with the label's own; with kInk here
  // both coloured words would come out darkened.
  MakeLabel("MarkupLabel", card, {330, 20}, {268, 84}, Inked("[FF7A45]Coins[-] +1,250\n[22B573]Strength[-] +12"), 32,
            kWhite);

  // Effects.
  Label* outline = MakeLabel("OutlineLabel", card, {-250, -100}, {440, 80}, "Outline", 64, kSun, kBoldFont);
  outline->SetEffectStyle(LabelEffect::Outline);
  outline->SetEffectColor(kInk);
  outline->SetEffectDistance({3, 3});
  Label* shadow = MakeLabel("ShadowLabel", card, {250, -100}, {440, 80}, "Shadow", 64, kOrange, kBoldFont);
  shadow->SetEffectStyle(LabelEffect::Shadow);
  shadow->SetEffectColor({0.17f, 0.23f, 0.40f, 0.45f});
  shadow->SetEffectDistance({4, 5});
  // Japanese text through the same fonts.
  MakeLabel("JapaneseLabel", card, {0, -190}, {940, 60}, "毎日トレーニング、がんばろう！", 44, kInk, kJapaneseFont);
}

// Declared early because the Window button in BuildButtons opens the popup, while its body comes
// later.
void OpenPopup(GameObject* root);

// Needs the root as well as the page: the popup hangs from the root, beside the gallery's window,
// and so does not depend on which page is showing.
void BuildButtons(GameObject* page, GameObject* root) {
  GameObject* card = MakeCard("Buttons", page, -210, 310, "Buttons & clicks");
  MakeButton("PlayBtn", card, {-330, 20}, {280, 110}, "Play", kGreen);
  Button* locked = MakeButton("LockedBtn", card, {-20, 20}, {280, 110}, "Locked", kOrange);
  // MakeButton has already written the looks, so the disabled state is shown with the gallery's
  // own disabledTint.
  locked->SetIsEnabled(false);
  // root is kept as a plain pointer, which relies on the button sitting below that same root.
  MakeButton("OpenPopupBtn", card, {300, 20}, {300, 110}, "Window", kBlue)->AddOnClick([root] { OpenPopup(root); });

  // A click listener on the coin counts the taps into the label beside it.
  Sprite* coin = MakeSprite("TapCoin", card, {-410, -95}, {90, 90}, "Coin", kItemDepth);
  // A sprite alone takes no clicks; the hit test looks at colliders only.
  coin->gameObject()->AddComponent<BoxCollider>();
  Label* count = MakeLeftLabel("TapCountLabel", card, {-345, -95}, {760, 50}, Inked("Tap the coin"), 34, kWhite);
  // The count is shared so that copies of the callback add to one number, and so that the lambda
  // can change it without being mutable.
  auto taps = std::make_shared<int>(0);
  // The label is held by a handle and tested on each tap, because nothing ties the label's life to
  // the coin's listener.
  ClickListener::Get(*coin->gameObject()).SetOnClick([taps, counter = engine::Handle<Label>(count)](GameObject&) {
    ++*taps;
    if (counter)
      counter->SetText(Inked("Tapped [FF7A45]" + std::to_string(*taps) + "[-] " + (*taps == 1 ? "time" : "times")));
  });
}

void BuildImageAndClipping(GameObject* page) {
  GameObject* card = MakeCard("ImageAndClipping", page, -535, 395, "Image & clipping");
  // The poster names a texture of its own by path instead of a sprite in the gallery's atlas.
  auto* poster = MakeObject("Poster", card, {-345, -30})->AddComponent<Image>();
  poster->SetTexture("Atlas/Gallery/Poster");
  poster->SetDimensions(250, 250);
  poster->SetDepth(kItemDepth);

  // A list taller than its panel's clip: the rows beyond the clip are cut off, as in a scroll view.
  GameObject* list = MakeObject("TrainerList", card, {150, -30});
  auto* panel = list->AddComponent<Panel>();
  // Above the window's sorting order of 1 and below the popup's 50. Having its own panel, the list
  // is a separate layer, so its rows' depths are compared only with one another.
  panel->SetSortingOrder(10);
  panel->SetDepth(1);
  panel->SetClipping(Clipping::Clip);
  // 250 units of height around the list's centre, so the view runs from 125 down to -125.
  panel->SetBaseClipRegion({0, 0}, {600, 250});
  for (int i = 0; i < 5; ++i) {
    std::string name = "Row" + std::to_string(i + 1);
    // Centres at 115, 35, -45, -125 and -205. With rows 70 tall, the fourth is cut through its
    // middle by the lower clip edge, the fifth lies wholly outside, and the first loses 25 units
    // at the top.
    float y = 115 - 80.0f * static_cast<float>(i);
    MakeSprite(name, list, {0, y}, {580, 70}, "Field", kItemDepth, SpriteType::Sliced);
    MakeSprite(name + "Star", list, {-245, y}, {48, 48}, "Star", kItemDepth + 1);
    MakeLeftLabel(
        name + "Label", list, {-205, y}, {460, 44},
        Inked("Trainer Lv " + std::to_string(i + 1) + "   [22B573]+" + std::to_string((i + 1) * 12) + "/s[-]"), 32,
        kWhite);
  }
}

// Opens at most one popup at a time: a second call finds the first by its name below the root and
// does nothing, as does a call with a null root.
void OpenPopup(GameObject* root) {
  if (!root || root->FindChild(kPopupName)) return;
  GameObject* popup = MakeObject(kPopupName, root, {});
  auto* panel = popup->AddComponent<Panel>();
  // The highest sorting order in the gallery, over the clipped list at 10 and the particles at 1,
  // so the popup's layer is drawn last and asked first for clicks.
  panel->SetSortingOrder(50);
  // The dim background covers more than any screen shape and takes every click below the dialog.
  Sprite* dim =
      MakeSprite("Background", popup, {}, {2160, 3840}, "Pixel", 0, SpriteType::Simple, {0.08f, 0.1f, 0.2f, 0.55f});
  // Without this collider, clicks beside the dialog would reach the gallery. The close button
  // still gets its own, because its face is at depth 3 and the background at 0 in the same layer.
  dim->gameObject()->AddComponent<BoxCollider>();
  MakeSprite("Dialog", popup, {0, 0}, {780, 540}, "Card", 1, SpriteType::Sliced);
  MakeLabel("TitleLabel", popup, {0, 170}, {680, 70}, "A window", 56, kInk, kBoldFont);
  Label* text = MakeLabel("TextLabel", popup, {0, 40}, {660, 140},
                          "Its background takes every click below it, so only this window answers.", 34, kMutedInk);
  text->SetDepth(6);
  Button* close = MakeButton("CloseBtn", popup, {0, -150}, {300, 110}, "Close", kCoral);
  // Closing destroys the popup rather than hiding it, so a later OpenPopup builds a new one
  // instead of finding the old one by name.
  close->AddOnClick([handle = engine::Handle<GameObject>(popup)] { engine::Object::Destroy(handle.Get()); });
}

// --- the second page: the widgets that build on the basic ones

// The gallery's own texts, merged into the dictionary (its keys do not meet the game's).
constexpr const char* kTexts =
    "key,English,Japanese,Spanish\n"
    "Gallery/Welcome,\"Welcome back, trainer!\",おかえりなさい、トレーナー！,\"¡Bienvenido, entrenador!\"\n"
    "Gallery/Greeting,Let's train today!,今日もトレーニングしよう！,¡A entrenar hoy!\n";

// A toggle drawn as a pill: pale while off, coloured while on, its caption on top.
Toggle* MakeToggle(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                   int group, bool on) {
  // The toggle's own object holds a bare Widget for its size and the collider; the two looks are
  // children, so either can be faded or hidden without touching what takes the click.
  GameObject* object = MakeObject(name, parent, position);
  object->AddComponent<Widget>()->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
  object->AddComponent<BoxCollider>();
  Sprite* off = MakeSprite("Off", object, {}, size, "Badge", kItemDepth, SpriteType::Sliced, {0.86f, 0.9f, 0.96f, 1});
  // Lies exactly over the off look and one depth above it, so it covers the pale pill whenever it
  // is shown.
  Sprite* onLook = MakeSprite("On", object, {}, size, "Badge", kItemDepth + 1, SpriteType::Sliced, kOrange);
  MakeLabel("Label", object, {0, 2}, {size.x - 30, size.y - 20}, text, 30, kInk, kBoldFont);
  auto* toggle = object->AddComponent<Toggle>();
  // Toggles with the same number act as radio buttons. The tabs use 1 and the difficulty levels 2;
  // sharing one number would let a level switch off a tab.
  toggle->SetGroup(group);
  toggle->SetOffLook(off->gameObject());
  toggle->SetOnLook(onLook->gameObject());
  toggle->SetValue(on);  // before the fade is set, so the first look shows at once
  toggle->SetFadeDuration(0.15f);
  return toggle;
}

void BuildToggles(GameObject* page) {
  GameObject* card = MakeCard("Toggles", page, 655, 300, "Toggles & popup list");
  // A check box.
  GameObject* box =
      MakeSprite("SoundToggle", card, {-420, 40}, {70, 70}, "Field", kItemDepth, SpriteType::Sliced)->gameObject();
  // The frame itself is the click target; the check mark is only a child drawn on top.
  box->AddComponent<BoxCollider>();
  Sprite* check = MakeSprite("Check", box, {0, 2}, {56, 56}, "Check", kItemDepth + 1);
  auto* sound = box->AddComponent<Toggle>();
  // Only the on look is given, since the empty frame is part of both states.
  sound->SetOnLook(check->gameObject());
  sound->SetValue(true);
  MakeLeftLabel("SoundLabel", card, {-370, 40}, {200, 50}, "Sound", 34);
  // Radio buttons: one of three.
  const char* levels[] = {"Easy", "Normal", "Hard"};
  // Centres at -40, 130 and 300; pills 156 wide leave gaps of 14. Only the middle one, Normal,
  // starts on.
  for (int i = 0; i < 3; ++i)
    MakeToggle(std::string(levels[i]) + "Toggle", card, {-40 + 170.0f * static_cast<float>(i), 40}, {156, 66},
               levels[i], 2, i == 1);

  // A popup list of languages; the line beside it says hello in the one chosen.
  Sprite* field = MakeSprite("LanguageList", card, {-290, -70}, {320, 74}, "Field", kItemDepth, SpriteType::Sliced);
  // The closed field is what gets clicked, so it carries the collider and the list component
  // together.
  field->gameObject()->AddComponent<BoxCollider>();
  Label* value = MakeLabel("ValueLabel", field->gameObject(), {0, 0}, {280, 50}, "English", 32);
  auto* list = field->gameObject()->AddComponent<PopupList>();
  // The chosen item is passed to Localization::Get as the language, so these strings must match
  // the column heads in kTexts; a new language needs both an item and a column.
  list->SetItems({"English", "Japanese", "Spanish"});
  list->SetValueLabel(value);
  list->SetValue("English");
  list->SetBackground(kAtlas, "Card");
  list->SetFont(kBodyFont);
  list->SetFontSize(32);
  list->SetTextColor(kInk);
  list->SetHighlightColor(kOrange);
  list->SetItemHeight(64);
  list->SetPadding({24, 18});
  Label* greeting = MakeLeftLabel("GreetingLabel", card, {-100, -70}, {580, 60}, "", 34, kInk, kJapaneseFont);
  // Takes the language as an argument, so the greeting follows the list's choice and not the
  // language the player has set.
  auto greet = [counter = engine::Handle<Label>(greeting)](const std::string& language) {
    if (counter) counter->SetText(Localization::Get("Gallery/Greeting", language));
  };
  // Called once by hand: the list's value was set before the callback is added, so without this
  // the greeting would stay empty until the first change.
  greet("English");
  list->AddOnChange(greet);
}

void BuildTexts(GameObject* page) {
  GameObject* card = MakeCard("Texts", page, 340, 240, "Localization & typewriter");
  // In the player's language, whatever it is.
  Label* welcome = MakeLeftLabel("WelcomeLabel", card, {-460, 8}, {920, 50}, "", 36, kInk, kJapaneseFont);
  // The label is created empty; its text comes from the key, whose row is in kTexts.
  Localize::Of(*welcome).SetKey("Gallery/Welcome");
  Label* tip = MakeLeftLabel("TipLabel", card, {-460, -62}, {920, 50},
                             Inked("Tip: tap [FF7A45]quickly[-] to start a speed-up training!"), 32, kWhite);
  auto* typewriter = tip->gameObject()->AddComponent<Typewriter>();
  // The tip has 46 visible characters, a little under two seconds' worth at this speed.
  typewriter->SetCharsPerSecond(24);
}

// Grid and table children are created without a position, since the layout component places them;
// the scroll list's rows are placed by hand.
void BuildLayouts(GameObject* page) {
  GameObject* card = MakeCard("Layouts", page, 85, 400, "Grid, table & scroll view");
  // A grid of icons, four to a line.
  GameObject* icons = MakeObject("IconGrid", card, {-425, 82});
  // Eight icons at four to a line make two lines, coin first and then alternating with stars.
  for (int i = 0; i < 8; ++i)
    MakeSprite("Icon" + std::to_string(i + 1), icons, {}, {70, 70}, i % 2 ? "Star" : "Coin", kItemDepth);
  auto* grid = icons->AddComponent<Grid>();
  grid->SetMaxPerLine(4);
  // Cells of 82 around icons of 70 leave 12 units between neighbours.
  grid->SetCellWidth(82);
  grid->SetCellHeight(82);

  // A table of stats, two columns, each cell as wide as its column's widest.
  GameObject* stats = MakeObject("StatTable", card, {-470, -52});
  // Names and values alternate, which fits the two columns set below: six cells make three rows.
  const char* cells[] = {"Strength", "[22B573]+12/s[-]", "Coins", "[FF7A45]1.25K[-]", "Level", "7"};
  for (int i = 0; i < 6; ++i) {
    // The 10 by 10 size is only a start, because ResizeFreely lets the label take the size of its
    // text.
    Label* cell = MakeLabel("Cell" + std::to_string(i + 1), stats, {}, {10, 10}, Inked(cells[i]), 30, kWhite);
    cell->SetOverflowMethod(LabelOverflow::ResizeFreely);
    // With the pivot at the top left, a label grows to the right and downwards from the place its
    // cell gives it.
    cell->SetPivot({0, 1});
  }
  auto* table = stats->AddComponent<Table>();
  table->SetColumns(2);
  table->SetPadding({14, 4});

  // A list dragged inside its clip; scrolled a little way down already.
  GameObject* frame =
      MakeSprite("ListFrame", card, {235, -25}, {470, 300}, "Field", kItemDepth, SpriteType::Sliced)->gameObject();
  // A child of the frame but with its own panel, so the rows are clipped while the frame stays
  // whole in the window's layer.
  GameObject* scroll = MakeObject("ScrollList", frame, {});
  auto* panel = scroll->AddComponent<Panel>();
  // Equal to the window's sorting order, so the panels' depths decide which is in front.
  panel->SetSortingOrder(1);
  panel->SetDepth(2);
  panel->SetClipping(Clipping::Clip);
  // Ten units smaller than the frame on each side, which keeps the rows off its border.
  panel->SetBaseClipRegion({0, 0}, {450, 280});
  auto* view = scroll->AddComponent<ScrollView>();
  view->SetMovement(ScrollMovement::Vertical);
  view->SetDragEffect(DragEffect::MomentumAndSpring);
  for (int i = 0; i < 10; ++i) {
    std::string name = "Item" + std::to_string(i + 1);
    // Rows 62 tall every 72 units leave gaps of 10. The tenth is centred at -538, far below the
    // clip's lower edge at -140.
    Sprite* row = MakeSprite(name, scroll, {0, 110 - 72.0f * static_cast<float>(i)}, {430, 62}, "Badge", kItemDepth,
                             SpriteType::Sliced, i % 2 ? kBlue : kGreen);
    // The collider is what a pointer can hit, and so what a drag of this row starts from; each row
    // needs its own.
    row->gameObject()->AddComponent<BoxCollider>();
    row->gameObject()->AddComponent<DragArea>();
    MakeLabel("Label", row->gameObject(), {0, 2}, {380, 44}, "Trainer #" + std::to_string(i + 1), 30, kWhite,
              kBoldFont);
  }
  // Lifts the rows by 40: the first one's top goes from 141 to 181, past the clip's upper edge at
  // 140, so it starts partly cut.
  view->MoveRelative({0, 40});
}

// Plays a tween back and forth for ever.
template <class T>
void Swing(T* tween, float duration) {
  // There and back again, so a whole cycle takes twice the duration: 1.2 seconds for a duration of
  // 0.6.
  tween->SetStyle(TweenStyle::PingPong);
  tween->SetDuration(duration);
  tween->PlayForward();
}

// Three bands from top to bottom: looping tweens with captions, sprites whose material changes
// their look, and a particle system. Everything here runs on its own once built.
void BuildEffects(GameObject* page) {
  GameObject* card = MakeCard("Effects", page, -330, 600, "Tweens, grey & particles");
  // Tweens: scale, rotation, position, colour and alpha, each on a loop.
  Sprite* pulse = MakeSprite("PulseCoin", card, {-400, 150}, {100, 100}, "Coin", kItemDepth);
  // Begin gets only the value to end on; Swing then sets the style that keeps the tween going.
  Swing(ScaleTween::Begin(*pulse->gameObject(), 0.6f, {1.2f, 1.2f, 1}), 0.6f);
  Sprite* spin = MakeSprite("SpinStar", card, {-220, 150}, {100, 100}, "Star", kItemDepth);
  RotationTween* turn = RotationTween::Begin(*spin->gameObject(), 2, {0, 0, -360});
  // A loop and not a swing: a full turn ends where it began, so the jump back to the start does
  // not show and the star keeps turning one way.
  turn->SetStyle(TweenStyle::Loop);
  Sprite* hop = MakeSprite("HopCoin", card, {-40, 130}, {90, 90}, "Coin", kItemDepth);
  // The coin is made at y = 130 and the tween ends at 190, a hop of 60 straight up, since x stays
  // at -40.
  Swing(PositionTween::Begin(*hop->gameObject(), 0.5f, {-40, 190, 0}), 0.5f);
  Sprite* tint = MakeSprite("TintBadge", card, {150, 150}, {150, 66}, "Badge", kItemDepth, SpriteType::Sliced, kBlue);
  Swing(ColorTween::Begin(*tint->gameObject(), 1, kCoral), 1);
  Sprite* blink = MakeSprite("BlinkStar", card, {340, 150}, {100, 100}, "Star", kItemDepth);
  Swing(AlphaTween::Begin(*blink->gameObject(), 0.8f, 0.2f), 0.8f);
  const char* kinds[] = {"scale", "rotation", "position", "colour", "alpha"};
  // The x positions of the five sprites above, in the order of kinds; moving a sprite means
  // changing its entry here too.
  const float xs[] = {-400, -220, -40, 150, 340};
  for (int i = 0; i < 5; ++i)
    MakeLabel(std::string(kinds[i]) + "Caption", card, {xs[i], 80}, {170, 34}, kinds[i], 24, kMutedInk);

  // Materials: a coin and its grey copy (what cannot be had yet), and a button with a band of
  // light sweeping across it.
  MakeButton("BuyBtn", card, {-330, -10}, {280, 100}, "Buy", kGreen);
  MakeSprite("ColourCoin", card, {-80, -10}, {100, 100}, "Coin", kItemDepth);
  Sprite* grey = MakeSprite("GreyCoin", card, {50, -10}, {100, 100}, "Coin", kItemDepth);
  // Sprite, size and depth equal those of the coloured coin, so the material is the only
  // difference between them.
  grey->SetMaterial(std::make_shared<engine::Material>(std::string(MaterialLook::kGrayShader)));
  MakeLabel("GreyCaption", card, {-15, -80}, {260, 34}, "colour · grey", 24, kMutedInk);
  Button* shiny = MakeButton("ShinyBtn", card, {300, -10}, {300, 100}, "Offer", kOrange);
  // A material of this button's own. Its offset is changed at every draw, so anything else sharing
  // it would sweep in step.
  auto light = std::make_shared<engine::Material>("Custom/FlowLight");
  light->SetFloat(MaterialLook::kIsOpenFlowLight, 1);
  light->SetFloat(MaterialLook::kFlowLightWidth, 0.18f);
  light->SetVector(MaterialLook::kFlowLightColor, {1, 1, 1, 0.55f});
  Sprite* shinyFace = shiny->gameObject()->GetComponent<Sprite>();
  shinyFace->SetMaterial(light);
  // Runs whenever the face is rendered and keeps its state in the material, so no component is
  // needed to drive the sweep.
  shinyFace->SetOnRender([](engine::Material& material) {
    // The step is per draw and not per second, so the speed follows the frame rate: from -0.3 to
    // 1.3 takes about 134 draws, or 2.2 seconds at 60 a second.
    float offset = material.GetFloat(MaterialLook::kFlowLightOffset) + 0.012f;
    // The offset runs past 0 and 1 at both ends, which lets the band leave the button before it
    // starts again instead of jumping while in view.
    material.SetFloat(MaterialLook::kFlowLightOffset, offset > 1.3f ? -0.3f : offset);
  });

  // Particles: a fountain of stars, drawn among the panels just above the gallery's.
  GameObject* fountain = MakeObject("StarFountain", card, {0, -250});
  auto* system = fountain->AddComponent<engine::ParticleSystem>();
  // A reference, so the lines below change the system's own settings.
  engine::ParticleSystemSettings& s = system->settings();
  // With 28 stars a second living 1.35 seconds on average, about 38 are alive at once.
  s.startLifetime = {1.1f, 1.6f};
  s.startSpeed = {260, 380};
  s.startSize = {22, 38};
  s.startRotation = {0, 360};
  // Pulls against the upward start: a star sent straight up at 380 slows to a stop after about 0.9
  // seconds and 172 units, so even the fastest ones fall again before their life ends.
  s.gravity = {0, -420};
  s.emissionRate = 28;
  s.direction = 90;
  s.spread = 70;
  // Pairs of life fraction and value: a star grows from 0.6 to full size in the first fifth of its
  // life, then shrinks to 0.8.
  s.sizeOverLifetime = {{0, 0.6f}, {0.2f, 1}, {1, 0.8f}};
  // Opaque for the first 70 % of its life, then fading to nothing, so stars do not vanish
  // abruptly.
  s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  system->renderer().SetAtlas(kAtlas);
  system->renderer().SetSpriteName("Star");
  // The window's own sorting order. A particle layer takes the depth of the panel around it and is
  // met after it, so the stars draw over the window's widgets but stay under the popup.
  system->renderer().SetSortingOrder(1);
  fountain->AddComponent<ParticleWidget>();
  MakeLabel("FountainCaption", card, {0, -260}, {600, 40}, "particles", 24, kMutedInk);
}

void BuildMorePage(GameObject* page) {
  // Has to come first: BuildToggles looks up a greeting while it builds, and would not find the
  // key otherwise.
  Localization::LoadCsv(kTexts, "Gallery");
  BuildToggles(page);
  BuildTexts(page);
  BuildLayouts(page);
  BuildEffects(page);
}

// Two tabs, radio toggles: each shows its page.
void BuildTabs(GameObject* window, GameObject* basics, GameObject* more) {
  // Tabs 70 tall around 712 reach from 677 to 747, between the ribbon's lower edge at 760 and the
  // first card's top at 655.
  GameObject* tabs = MakeObject("Tabs", window, {0, 712});
  struct Tab {
    const char* name;
    const char* text;
    float x;
    // A handle, because the change callback keeps it long after this function has returned.
    engine::Handle<GameObject> page;
  };
  const Tab list[] = {{"BasicsTab", "Basics", -130, basics}, {"MoreTab", "More", 130, more}};
  for (const Tab& tab : list) {
    // The tab of the basics page starts on, which must agree with the page that Build leaves
    // active.
    Toggle* toggle = MakeToggle(tab.name, tabs, {tab.x, 0}, {240, 70}, tab.text, 1, tab.page.Get() == basics);
    // Each tab shows or hides only its own page; the radio group turns the other tab off, and that
    // tab's callback hides the other page. The callback is added after the starting value is set,
    // so Build has to hide the second page itself.
    toggle->AddOnChange([page = tab.page](bool on) {
      if (page) page->SetActive(on);
    });
  }
}
}  // namespace

// Root first, then the window's panel, then the contents from back to front. The root is also what
// OpenPopup later hangs its window on.
void Build() {
  GameObject* root = GameObject::Create("UIRoot");
  root->AddComponent<Root>();
  GameObject* window = MakeObject(kWindowName, root, {});
  window->AddComponent<Panel>()->SetSortingOrder(1);
  // At depth 0, below the cards at 1, and without a collider, so it takes no clicks.
  MakeSprite("Backdrop", window, {}, {1080, 1920}, "Backdrop", 0);
  BuildHeader(window);
  GameObject* basics = MakeObject("BasicsPage", window, {});
  BuildSprites(basics);
  BuildLabels(basics);
  BuildButtons(basics, root);
  BuildImageAndClipping(basics);
  GameObject* more = MakeObject("MorePage", window, {});
  BuildMorePage(more);
  // Hidden once it is built, matching the tab that starts off.
  more->SetActive(false);
  BuildTabs(window, basics, more);
}

void Register(engine::Engine& engine) { engine.RegisterScene(kSceneName, Build); }

}  // namespace gui::Gallery
