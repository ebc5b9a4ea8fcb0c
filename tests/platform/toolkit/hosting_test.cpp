/*
 * Hosts ProbeControl, a user control that logs every notification and can draw, answer hit tests
 * and raise events, on the fixture's form through the class registry. Each HostingTest registers
 * the class in its constructor. host() adds an instance named "probe", and probe() reaches the
 * control inside a HostedControl. The tests follow an instance from creation with defaults or a
 * saved PropertyBag, through its site's ambient values, extender sizing, painting and mouse input,
 * to termination. They also show that array elements are built from the properties element zero
 * writes out.
 */
#include "toolkit_fixture.h"

#include "platform/gdi/dc_target.h"
#include "platform/toolkit/hosted_control.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/load_picture.h"

#include <string>
#include <vector>

namespace toolkit::test {
namespace {

// A hosted control that records what its host tells it and uses every
// service of its site on request.
class ProbeControl : public UserControl {
  public:
    // Names of the notifications received, in order, with mouse arguments folded into the text.
    std::vector<std::string> calls;
    // Set by Initialize, so it is null until the host has initialized the control.
    ControlSite* site = nullptr;
    // One paint: the device context's origin and clip in form pixels, and the clip handed to the
    // control in its own pixels.
    struct Paint {
        int originX, originY;
        gdi::RECT clip;
        ClipRect local;
    };
    std::vector<Paint> paints;
    bool drawBox = false;
    // Answer given to hit tests; vbHitResultTransparent lets the mouse pass to the control
    // beneath.
    std::int16_t hitAnswer = vbHitResultHit;
    std::int16_t downButtonSeen = 0;
    PropertyValue loadedZoom;

    void UserControl_Initialize(ControlSite& s) override {
        site = &s;
        calls.push_back("Initialize");
    }
    void UserControl_Terminate() override { calls.push_back("Terminate"); }
    void UserControl_InitProperties() override { calls.push_back("InitProperties"); }
    void UserControl_ReadProperties(PropertyBag& bag) override {
        calls.push_back("ReadProperties");
        loadedZoom = bag.ReadProperty("Zoom", 1.0f);
    }
    void UserControl_WriteProperties(PropertyBag& bag) override {
        calls.push_back("WriteProperties");
        // Zoom differs from its default and is saved; Opacity equals its default and is left out
        // of the bag.
        bag.WriteProperty("Zoom", 0.5f, 1.0f);
        bag.WriteProperty("Opacity", 1.0f, 1.0f);
    }
    void UserControl_AmbientChanged(const std::string& name) override {
        calls.push_back("AmbientChanged " + name);
    }
    void UserControl_Paint(gdi::HDC dc, const ClipRect& clip) override {
        calls.push_back("Paint");
        auto target = gdi::internal::dcTarget(dc);
        // A failed ASSERT here only returns from this callback.
        ASSERT_TRUE(target);
        paints.push_back({target->originX, target->originY, target->clip, clip});
        if (drawBox) site->DrawBox(0, 0, site->ScaleWidth() - 1, site->ScaleHeight() - 1, 0x0000FF);
    }
    void UserControl_Resize() override { calls.push_back("Resize"); }
    void UserControl_Hide() override { calls.push_back("Hide"); }
    void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        mouse("MouseDown", Button, Shift, X, Y);
        downButtonSeen = Button;
    }
    void UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        mouse("MouseMove", Button, Shift, X, Y);
    }
    // Logs the release, then counts it as inside only within 0 to ScaleWidth and 0 to ScaleHeight.
    // A release dragged off the control therefore raises no Click.
    void UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        mouse("MouseUp", Button, Shift, X, Y);
        // Raises a click as a control of this kind does on a release inside.
        if (X >= 0 && Y >= 0 && X < site->ScaleWidth() && Y < site->ScaleHeight())
            site->RaiseEvent("Click", {});
    }
    void UserControl_DblClick() override {
        calls.push_back("DblClick");
        site->RaiseEvent("DblClick", {});
    }
    void UserControl_HitTest(float, float, std::int16_t& HitResult) override { HitResult = hitAnswer; }

  private:
    // Coordinates are logged truncated to whole numbers.
    void mouse(const char* what, std::int16_t& b, std::int16_t& s, float& x, float& y) {
        calls.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                        std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
};

class HostingTest : public ToolkitTest {
  protected:
    HostingTest() {
        // Registered per test so each fixture's form can create "Test.Probe".
        RegisterControlClass("Test.Probe", [] { return std::make_unique<ProbeControl>(); });
    }

    // With a saved bag the instance reads its properties from it instead of getting defaults.
    HostedControl& host(const PropertyBag* saved = nullptr, HostOptions options = {}) {
        HostedControl* h = form.addUserControl("probe", "Test.Probe", saved, nullptr, options);
        EXPECT_NE(h, nullptr);
        return *h;
    }
    static ProbeControl& probe(HostedControl& h) { return *h.as<ProbeControl>(); }
};

TEST_F(HostingTest, ClassesAreCreatedByTheirRegisteredName) {
    EXPECT_TRUE(IsControlClassRegistered("Test.Probe"));
    EXPECT_FALSE(IsControlClassRegistered("Test.Missing"));
    // An unknown class name yields no control, and an empty class name is refused at registration.
    EXPECT_EQ(form.addUserControl("x", "Test.Missing"), nullptr);
    EXPECT_FALSE(RegisterControlClass("", [] { return std::make_unique<ProbeControl>(); }));
}

TEST_F(HostingTest, ANewInstanceGetsItsDefaultsAndASavedOneItsBag) {
    HostedControl& fresh = host();
    EXPECT_EQ(probe(fresh).calls, (std::vector<std::string>{"Initialize", "InitProperties"}));
    PropertyBag bag;
    bag.WriteProperty("Zoom", 0.75f, 1.0f);
    HostedControl& saved = host(&bag);
    // A saved instance gets ReadProperties in place of InitProperties.
    EXPECT_EQ(probe(saved).calls, (std::vector<std::string>{"Initialize", "ReadProperties"}));
    EXPECT_EQ(probe(saved).loadedZoom, PropertyValue(0.75f));
}

TEST_F(HostingTest, DestroyingTheFormTerminatesItsControls) {
    std::vector<std::string> calls;
    struct Recorder : ProbeControl {
        std::vector<std::string>* out = nullptr;
        // The destructor copies the log out, so the log survives the form's destruction.
        ~Recorder() override { *out = calls; }
    };
    RegisterControlClass("Test.Recorder", [&calls] {
        auto r = std::make_unique<Recorder>();
        r->out = &calls;
        return r;
    });
    {
        Form other(app, "Other");
        ASSERT_NE(other.addUserControl("p", "Test.Recorder"), nullptr);
    }
    // "Terminate" comes last because the form terminates the control before the destructor copies
    // the log.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "InitProperties", "Terminate"}));
}

TEST(PropertyBagTest, LeavesOutValuesEqualToTheirDefault) {
    PropertyBag bag;
    bag.WriteProperty("Opacity", 1.0f, 1.0f);
    EXPECT_FALSE(bag.contains("Opacity"));
    bag.WriteProperty("Zoom", 2.0f, 1.0f);
    EXPECT_EQ(bag.ReadProperty("Zoom", 1.0f), PropertyValue(2.0f));
    EXPECT_EQ(bag.ReadProperty("Missing", std::int32_t{7}), PropertyValue(std::int32_t{7}));
    // Writing a value equal to its default removes the entry written before, leaving the bag
    // empty.
    bag.WriteProperty("Zoom", 1.0f, 1.0f);
    EXPECT_TRUE(bag.empty());
    PictureRef picture = createPicture(1, 1, std::vector<std::uint32_t>{0xFF00FF00}.data(), 4);
    bag.WriteProperty("Picture", picture, PictureRef{});
    EXPECT_EQ(std::get<PictureRef>(bag.ReadProperty("Picture", PictureRef{})), picture);
}

TEST_F(HostingTest, AmbientPropertiesAndWindowHandles) {
    HostedControl& h = host();
    ControlSite& site = *probe(h).site;
    EXPECT_EQ(site.AmbientScaleUnits(), "Pixel");
    EXPECT_TRUE(site.AmbientUserMode());
    // By default the control is windowless: it has no window of its own, only the form's window as
    // container.
    EXPECT_FALSE(site.hWnd());
    EXPECT_TRUE(site.ContainerHwnd());
    EXPECT_EQ(site.ContainerHwnd(), form.hWnd());
    // At 15 twips per pixel, the same factor applies to the extender's twips values below.
    EXPECT_FLOAT_EQ(site.TwipsPerPixelX(), 15);
    EXPECT_FLOAT_EQ(site.TwipsPerPixelY(), 15);
    site.BackStyle(kBackStyleTransparent);
    EXPECT_EQ(site.BackStyle(), kBackStyleTransparent);
    form.ScaleMode(vbTwips);
    // Changing the form's scale mode notifies the control of the ScaleUnits ambient.
    EXPECT_EQ(probe(h).calls.back(), "AmbientChanged ScaleUnits");
    EXPECT_EQ(site.AmbientScaleUnits(), "Twip");
}

TEST_F(HostingTest, AHostCanGiveAWindowOrAnotherExtenderOrADesigner) {
    // These options give the control its own window, a non-standard extender and design mode,
    // where AmbientUserMode is false.
    HostedControl& h = host(nullptr, HostOptions{false, true, false});
    ControlSite& site = *probe(h).site;
    EXPECT_TRUE(site.hWnd());
    EXPECT_FALSE(site.Extender().IsStandard());
    EXPECT_FALSE(site.AmbientUserMode());
}

TEST_F(HostingTest, TheExtenderSizesTheControlInContainerUnits) {
    HostedControl& h = host();
    ControlSite& site = *probe(h).site;
    EXPECT_TRUE(site.Extender().IsStandard());
    // 256 by 192 is the size a new instance starts with.
    EXPECT_FLOAT_EQ(site.Extender().Width(), 256);
    EXPECT_FLOAT_EQ(site.Extender().Height(), 192);
    probe(h).calls.clear();
    site.Extender().Width(75);
    EXPECT_EQ(probe(h).calls, (std::vector<std::string>{"Resize"}));
    // Setting the same width again sends no second Resize.
    site.Extender().Width(75);
    EXPECT_EQ(probe(h).calls.size(), 1u);
    site.Extender().Height(45.5f);
    EXPECT_FLOAT_EQ(site.ScaleWidth(), 75);
    // Unlike the whole-pixel width, 45.5 reads back only within a fifteenth of a pixel.
    EXPECT_NEAR(site.ScaleHeight(), 45.5f, 1.0 / 15);
    EXPECT_EQ(site.ScaleMode(), vbPixels);
    form.ScaleMode(vbTwips);
    // Container units follow the form: 75 px at 15 twips per pixel reads as 1125.
    EXPECT_FLOAT_EQ(site.Extender().Width(), 1125);
    EXPECT_FLOAT_EQ(site.ScaleX(10, vbPixels, vbTwips), 150);
    // 240 twips make one character's height.
    EXPECT_FLOAT_EQ(site.ScaleY(240, vbTwips, vbCharacters), 1);
}

TEST_F(HostingTest, HidingSendsTheHideNotification) {
    HostedControl& h = host();
    h.Visible(false);
    EXPECT_EQ(probe(h).calls.back(), "Hide");
}

TEST_F(HostingTest, PaintsGetAContextWithTheOriginAtTheControlsCorner) {
    HostedControl& h = host();
    h.Move(30, 20, 40, 30);
    pump();
    ASSERT_EQ(probe(h).paints.size(), 1u);
    const auto& p = probe(h).paints[0];
    EXPECT_EQ(p.originX, 30);
    EXPECT_EQ(p.originY, 20);
    // The context's clip is the control's rectangle in form pixels, 30 + 40 = 70 across and 20 +
    // 30 = 50 down. The local clip starts at the control's corner.
    EXPECT_EQ(p.clip, (gdi::RECT{30, 20, 70, 50}));
    EXPECT_EQ(p.local.left, 0);
    EXPECT_EQ(p.local.right, 40);

    // Only the damaged part is painted.
    probe(h).paints.clear();
    // The damage, 60 to 80 by 40 to 60, is cut to the control's far corner at 70,50. In local
    // pixels it starts at 60 - 30 = 30 and 40 - 20 = 20.
    form.invalidate({60, 40, 20, 20});
    pump();
    ASSERT_EQ(probe(h).paints.size(), 1u);
    EXPECT_EQ(probe(h).paints[0].clip, (gdi::RECT{60, 40, 70, 50}));
    EXPECT_EQ(probe(h).paints[0].local.left, 30);
    EXPECT_EQ(probe(h).paints[0].local.top, 20);
}

TEST_F(HostingTest, ARepaintRequestPaintsAgainAndAnIdlePumpDoesNot) {
    HostedControl& h = host();
    h.Move(0, 0, 10, 10);
    pump();
    // The second pump finds no damage and paints nothing.
    pump();
    EXPECT_EQ(probe(h).paints.size(), 1u);
    // Refresh counts a repaint request that the next pump turns into a paint.
    probe(h).site->Refresh();
    EXPECT_EQ(h.repaintRequests(), 1);
    pump();
    EXPECT_EQ(probe(h).paints.size(), 2u);
}

TEST_F(HostingTest, TheBoxOutlineIsDrawnOnTheControlsSurface) {
    HostedControl& h = host();
    h.Move(10, 10, 20, 20);
    probe(h).drawBox = true;
    pump();
    // The control covers 10 to 29, so the outline lands on both corners with the color's bytes
    // reversed. Point 20,20 inside and 30,30 outside both show the form's back.
    EXPECT_EQ(backend.pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(backend.pixel(29, 29), 0xFF0000u);
    EXPECT_EQ(backend.pixel(20, 20), 0x404040u);
    EXPECT_EQ(backend.pixel(30, 30), 0x404040u);
}

TEST_F(HostingTest, PropertyChangedNoticesAreCounted) {
    HostedControl& h = host();
    probe(h).site->PropertyChanged();
    probe(h).site->PropertyChanged("Zoom");
    // Notices count with or without a property name.
    EXPECT_EQ(h.propertyChangedNotices(), 2);
}

TEST_F(HostingTest, MouseNotificationsCarryButtonShiftAndPixelsFromTheCorner) {
    HostedControl& h = host();
    h.Move(20, 10, 40, 40);
    probe(h).calls.clear();
    backend.mouseMove(25, 15);
    backend.mouseDown(30, 20, vbLeftButton, 1);
    backend.mouseUp(100, 90, vbLeftButton, 1);
    pump();
    // Positions arrive as pixels from the control's corner at 20,10, so 25,15 becomes 5,5. The
    // release at 100,90 still reaches the control that took the press, as 80,80, and lies outside
    // its 40 by 40, so no Click is raised.
    EXPECT_EQ(probe(h).calls, (std::vector<std::string>{"MouseMove 0 0 5,5", "MouseDown 1 1 10,10",
                                                        "MouseUp 1 1 80,80", "Paint"}));
}

TEST_F(HostingTest, TheHitTestDecidesWhetherTheControlTakesTheMouse) {
    Label& below = form.add<Label>("below");
    below.Move(0, 0, 100, 100);
    HostedControl& h = host();
    h.Move(0, 0, 50, 50);
    EXPECT_EQ(form.controlAt(10, 10), &h);
    probe(h).hitAnswer = vbHitResultTransparent;
    // With a transparent answer controlAt passes over the control and finds the label beneath.
    EXPECT_EQ(form.controlAt(10, 10), &below);
}

TEST_F(HostingTest, DoubleClickOrderOfAHostedControl) {
    HostedControl& h = host();
    h.Move(0, 0, 50, 50);
    std::vector<std::string> events;
    h.on("Click", [&](std::int16_t, EventArgs) { events.push_back("Click"); });
    h.on("DblClick", [&](std::int16_t, EventArgs) { events.push_back("DblClick"); });
    probe(h).calls.clear();
    backend.click(10, 10);
    backend.click(10, 10);
    pump();
    // The log ends with the paint from the pump, which is dropped here.
    std::vector<std::string> notices(probe(h).calls.begin(), probe(h).calls.end() - 1); // minus the paint
    // The second press arrives as DblClick instead of a MouseDown, so the control raises Click,
    // then DblClick, then Click again on the second release.
    EXPECT_EQ(notices, (std::vector<std::string>{"MouseDown 1 0 10,10", "MouseUp 1 0 10,10", "DblClick",
                                                 "MouseUp 1 0 10,10"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Click", "DblClick", "Click"}));
}

TEST_F(HostingTest, HandlersRunBeforeTheRaiseReturnsAndChangeByReferenceArguments) {
    HostedControl& h = host();
    h.on("MouseDown", [](std::int16_t index, EventArgs args) {
        // A control outside an array reports kNoIndex.
        EXPECT_EQ(index, kNoIndex);
        *std::get<std::int16_t*>(args[0]) = 2;
        *std::get<float*>(args[2]) = 99;
    });
    std::int16_t button = 1;
    std::int16_t shift = 0;
    float x = 1;
    float y = 2;
    // Arguments go by pointer, so a handler's writes show in the caller's variables once
    // RaiseEvent returns.
    EventArg args[] = {&button, &shift, &x, &y};
    probe(h).site->RaiseEvent("MouseDown", args);
    EXPECT_EQ(button, 2);
    EXPECT_FLOAT_EQ(x, 99);
    // An event without a handler does nothing.
    probe(h).site->RaiseEvent("ContextMenu", {});
}

TEST_F(HostingTest, ArrayElementsAreLoadedFromElementZerosProperties) {
    ControlArray<HostedControl>* cards = form.addUserControlArray("IMG_Card", "Test.Probe");
    ASSERT_NE(cards, nullptr);
    (*cards)(0).Move(20, 55, 250, 388);
    std::vector<std::int16_t> clicked;
    // Loading asks element zero to write its properties and hands that bag to the new element's
    // ReadProperties. The new element gets Zoom 0.5 instead of its defaults.
    HostedControl& third = cards->Load(3);
    (*cards)(0).on("Click", [&](std::int16_t index, EventArgs) { clicked.push_back(index); });
    EXPECT_EQ(cards->Count(), 2);
    EXPECT_FALSE(third.Visible());
    EXPECT_FLOAT_EQ(third.Width(), 250);
    EXPECT_FLOAT_EQ(third.Left(), 20);
    EXPECT_EQ(probe(third).calls, (std::vector<std::string>{"Initialize", "ReadProperties"}));
    EXPECT_EQ(probe(third).loadedZoom, PropertyValue(0.5f));
    EXPECT_EQ(probe((*cards)(0)).calls.back(), "WriteProperties");
    third.Visible(true);
    (*cards)(0).Visible(false);
    // Element 3 copies element zero's place at 20,55, and with element zero hidden the click there
    // reaches element 3. The handler set on element zero after the load still serves it.
    backend.click(30, 60);
    pump();
    EXPECT_EQ(clicked, (std::vector<std::int16_t>{3}));
}

} // namespace
} // namespace toolkit::test
