/*
 * Builds the game window and attaches the game to it. The constructor binds each named reference
 * to a control that Elements created from the table, gives the form its caption, colour and design
 * size, loads the table's artwork and wires the guarded event handlers. The start-up operations
 * later lay out the arrays, the log and its backdrop. The rules' view methods write to the
 * forecast and hit labels by row position, and they skip any position whose element has not been
 * loaded.
 */
#include "window/form1.h"

#include "image_control/image_view.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/load_picture.h"
#include "window/artwork.h"
#include "window/out_of_memory.h"
#include "window/program_ended.h"

#include <string>

namespace window {
// Members initialise in declaration order. m_elements is declared before every element reference,
// so all controls exist before any lookup, and m_random is declared before m_rules. A name missing
// from the table, or of another kind, throws std::out_of_range out of the constructor.
Form1::Form1(toolkit::App& app, game::RandomSource& random, std::string folder)
    : m_form(app), m_folder(std::move(folder)), m_random(random), m_rules(m_state, *this, m_random),
      m_elements(m_form), IMG_Card(m_elements.array<toolkit::HostedControl>("IMG_Card")),
      I_Card(m_elements.array<toolkit::HostedControl>("I_Card")),
      LB_Card(m_elements.array<toolkit::Label>("LB_Card")),
      LB_Damage(m_elements.array<toolkit::Label>("LB_Damage")),
      imgCub(m_elements.array<toolkit::Image>("imgCub")), LB_Cub(m_elements.array<toolkit::Image>("LB_Cub")),
      LB_Choose(m_elements.control<toolkit::Label>("LB_Choose")),
      Sh_card(m_elements.control<toolkit::Shape>("Sh_card")),
      IMG_Shield(m_elements.control<toolkit::Image>("IMG_Shield")),
      ShShield(m_elements.control<toolkit::Shape>("ShShield")),
      Image2(m_elements.control<toolkit::Image>("Image2")), Log(m_elements.array<toolkit::Label>("Log")),
      iBlack(m_elements.control<toolkit::HostedControl>("iBlack")),
      LogTitle(m_elements.control<toolkit::Label>("LogTitle")),
      Command1(m_elements.control<toolkit::CommandButton>("Command1")),
      CMD_Reroll(m_elements.control<toolkit::CommandButton>("CMD_Reroll")),
      CMD_Plus(m_elements.control<toolkit::CommandButton>("CMD_Plus")),
      CMD_Minus(m_elements.control<toolkit::CommandButton>("CMD_Minus")),
      LB_Reroll(m_elements.control<toolkit::Label>("LB_Reroll")),
      LB_Correct(m_elements.control<toolkit::Label>("LB_Correct")),
      Line1(m_elements.array<toolkit::Line>("Line1")), Lb_Live(m_elements.control<toolkit::Label>("Lb_Live")),
      LB_Razum(m_elements.control<toolkit::Label>("LB_Razum")),
      LB_Power(m_elements.control<toolkit::Label>("LB_Power")),
      Image1(m_elements.control<toolkit::Image>("Image1")),
      LineCard(m_elements.control<toolkit::Line>("LineCard")),
      LB_Stat(m_elements.control<toolkit::Label>("LB_Stat")),
      ShWin(m_elements.array<toolkit::Shape>("ShWin")), ShLose(m_elements.array<toolkit::Shape>("ShLose")),
      LBAsix(m_elements.array<toolkit::Label>("LBAsix")),
      Sh_final(m_elements.control<toolkit::Shape>("Sh_final")),
      Fr_Final(m_elements.control<toolkit::Frame>("Fr_Final")),
      LB_Final(m_elements.control<toolkit::Label>("LB_Final")),
      Command2(m_elements.control<toolkit::CommandButton>("Command2")),
      i_Final(m_elements.control<toolkit::Image>("i_Final")), Timer1(m_elements.timer("Timer1")),
      Timer2(m_elements.timer("Timer2")) {
    m_form.Caption(std::string(kCaption));
    m_form.BackColor(kWindowBackColor);
    m_form.setDesignSize(kDesignWidth, kDesignHeight);
    loadArtwork();
    // Handlers are attached only after every element and table picture is in place.
    wireEvents();
}

Form1::~Form1() = default;

imgctl::ImageView& Form1::view(toolkit::HostedControl& host) {
    // Only hosts that hold an ImageView may be passed, because the pointer from as is dereferenced
    // without a check.
    return *host.as<imgctl::ImageView>();
}

std::string Form1::inFolder(std::string_view name) const {
    // Folder "game" and name "card/card3.png" give "game/card/card3.png".
    return m_folder + "/" + std::string(name);
}

void Form1::loadArtwork() {
    // A missing or unreadable file leaves its control without a picture.
    m_form.Picture(toolkit::LoadPicture(inFolder(artwork::kBackground)));
    // Table order is kept, and rows without a picture name are skipped.
    for (const ElementSpec& spec : elementTable()) {
        if (spec.picture.empty()) continue;
        toolkit::PictureRef picture = toolkit::LoadPicture(inFolder(spec.picture));
        if (spec.kind == Kind::PictureClip) {
            (spec.name == "PictureClip1" ? PictureClip1 : PictureClip2).Picture(picture);
            continue;
        }
        // Timers give nullptr here, so neither cast matches. Labels, shapes and hosted controls
        // ignore the picture; the hosted deck and backdrop load theirs in loadDeckAndBackdrop.
        toolkit::Control* control = m_elements.find(spec.name, spec.index);
        if (auto* image = dynamic_cast<toolkit::Image*>(control)) {
            image->Picture(picture);
        } else if (auto* button = dynamic_cast<toolkit::CommandButton*>(control)) {
            button->Picture(picture);
        }
    }
}

// Every handler is guarded: one that pauses ends in ProgramEnded when the
// program was ended while it waited (the exit button or the closing of the
// window), so the half-finished turn goes no further and the exception never
// reaches the toolkit that raised the event. Memory running out in a handler
// ends the program with its message, after the record of the game under way.
void Form1::wireEvents() {
    // Each handler is wrapped with an out-of-memory action that writes the record first and only
    // then ends the program, so the game under way is recorded before the exit.
    const auto guarded = [this](auto handler) {
        return window::guarded(handler, [this] {
            recordBeforeOutOfMemory();
            endOutOfMemory(app());
        });
    };
    m_form.onActivate = guarded([this] { Form_Activate(); });
    m_form.onCloseRequest = guarded([this] { Form_QueryUnload(); });
    m_form.onMouseMove =
        guarded([this](std::int16_t, std::int16_t, std::int16_t, float, float) { Form_MouseMove(); });
    Timer1.onTimer = guarded([this] { Timer1_Timer(); });
    Timer2.onTimer = guarded([this] { Timer2_Timer(); });

    Command1.onClick = guarded([this](std::int16_t) { Command1_Click(); });
    Command2.onClick = guarded([this](std::int16_t) { Command2_Click(); });
    CMD_Reroll.onClick = guarded([this](std::int16_t) { CMD_Reroll_Click(); });
    CMD_Plus.onClick = guarded([this](std::int16_t) { CMD_Plus_Click(); });
    CMD_Minus.onClick = guarded([this](std::int16_t) { CMD_Minus_Click(); });
    // The handler is set on element 0 of the array, and the Index passed by the toolkit says which
    // die was clicked.
    LB_Cub(0).onClick = guarded([this](std::int16_t Index) { LB_Cub_Click(Index); });

    // Hosted controls take events by name, and the toolkit's event arguments are dropped.
    IMG_Card(0).on("Click",
                   guarded([this](std::int16_t Index, toolkit::EventArgs) { IMG_Card_Click(Index); }));
    IMG_Card(0).on("MouseMove",
                   guarded([this](std::int16_t Index, toolkit::EventArgs) { IMG_Card_MouseMove(Index); }));
    IMG_Shield.onClick = guarded([this](std::int16_t) { IMG_Shield_Click(); });
    IMG_Shield.onMouseMove =
        guarded([this](std::int16_t, std::int16_t, std::int16_t, float, float) { IMG_Shield_MouseMove(); });
}

// --- The start-up's window operations ---------------------------------------

void Form1::loadDeckAndBackdrop() {
    // A picture that cannot be read gives no picture object: the control
    // stays empty, and the deck keeps its design size.
    imgctl::ImageView& deck = view(IMG_Card(0));
    // Each image control reads its own file through GdipLoadPicture.
    deck.Picture(deck.GdipLoadPicture(inFolder(artwork::kDeck)));
    imgctl::ImageView& backdrop = view(iBlack);
    backdrop.Picture(backdrop.GdipLoadPicture(inFolder(artwork::kBackdrop)));
}

void Form1::createArrays() {
    toolkit::Image& die0 = LB_Cub(0);
    // Die i is placed at die0.Left + (i-1)*(width+5), so die 1 lies over die 0. With a left of 100
    // and a width of 40, die 3 goes to 100 + 2*45 = 190.
    for (std::int16_t i = 1; i <= game::kDiceTotal; ++i) {
        toolkit::Image& die = LB_Cub.Load(i);
        die.Top(die0.Top());
        die.Left(die0.Left() + static_cast<float>(i - 1) * (die0.Width() + 5));
    }
    toolkit::HostedControl& deck = IMG_Card(0);
    for (std::int16_t i = 1; i <= game::kCardTotal; ++i) {
        // Every element of row position i is loaded with the same index i, which is why the view
        // methods can address them all by one position.
        LB_Card.Load(i).Top(LB_Card(0).Top());
        // Measured now, after the deck picture has sized the deck.
        LB_Damage.Load(i).Top(deck.Top() + deck.Height() + 10);
        IMG_Card.Load(i).Top(deck.Top());
        imgctl::ImageView& holder = view(I_Card.Load(i));
        // Position 3 loads "card/card3.png" into its hidden holder.
        holder.Picture(holder.GdipLoadPicture(inFolder("card/card" + std::to_string(i) + ".png")));
        imgCub.Load(i).Top(LB_Cub(0).Top());
    }
}

void Form1::layOutLog() {
    toolkit::Label& first = Log(0);
    // The log sits 15 pixels in from the right edge: a scale width of 1912 and a label width of
    // 300 give a left of 1597.
    first.Left(m_form.ScaleWidth() - first.Width() - 15);
    first.Top(Image2.Top());
    first.Visible(true);
    for (std::int16_t i = 1; i <= 15; ++i) {
        toolkit::Label& line = Log.Load(i);
        line.Visible(true);
        line.Left(first.Left());
        line.Top(Image2.Top() + static_cast<float>(i) * (line.Height() + 1));
    }
}

void Form1::fitBackdrop() {
    // The backdrop starts 5 pixels left of the log and is 5 pixels wider, so its right edge meets
    // the log's right edge. This needs layOutLog to have placed Log(0) first.
    iBlack.Left(Log(0).Left() - 5);
    iBlack.Width(Log(0).Width() + 5);
}

// --- The rules' view ----------------------------------------------------------

void Form1::msgBox(const std::string& text) {
    app().MsgBox(text);
}

void Form1::setHitText(std::int16_t position, const std::string& text) {
    // A position that has not been loaded is ignored with no error, here and in the two forecast
    // setters below.
    if (LB_Damage.contains(position)) LB_Damage(position).Caption(text);
}

void Form1::setForecastText(std::int16_t position, const std::string& text) {
    if (LB_Card.contains(position)) LB_Card(position).Caption(text);
}

void Form1::setForecastColour(std::int16_t position, game::Colour colour) {
    // The game colour value is used directly as the label's OLE colour.
    if (LB_Card.contains(position)) LB_Card(position).ForeColor(static_cast<toolkit::OleColor>(colour));
}

void Form1::setTurnButtonEnabled(bool enabled) {
    Command1.Enabled(enabled);
}

} // namespace window
