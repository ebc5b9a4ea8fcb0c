#pragma once
// Form1: the game's one window. It holds the game state for the whole run,
// the window's elements (created from the element table, elements.h), and
// implements the rules' view with them. Its event handlers turn clicks into
// calls of the rules.
//
// The code is split by topic:
//   form1.cpp       creation, artwork, event wiring, the start-up's window
//                   operations (arrays, log layout, backdrop)
//   log.cpp         Dtext, Cleardtext
//   pause_end.cpp   Pause, MsgEND
//   board.cpp       ShowBoard, ShowActiveCard
//   glide.cpp       the Timer1 tick
//   dice_handlers.cpp  clicks on dice, buttons, modules, shield; hover frames
//   statistics.cpp  ShowStat
//   record.cpp      the game record written on the way out
//   startup.cpp     Form_Activate

#include "game/game_state.h"
#include "game/game_view.h"
#include "game/random_source.h"
#include "game/rules.h"
#include "platform/toolkit/command_button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/frame.h"
#include "platform/toolkit/hosted_control.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/line.h"
#include "platform/toolkit/picture_clip.h"
#include "platform/toolkit/shape.h"
#include "platform/toolkit/timer.h"
#include "window/elements.h"
#include "window/glide_rest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace imgctl {
class ImageView;
}

namespace window {

template <typename T> using Array = toolkit::ControlArray<T>;

class Form1 final : public game::GameView {
  public:
    // The window with its fixed elements and its own artwork, read from the
    // program folder `folder`. Nothing of the game is set up before the
    // window's first activation (Form_Activate).
    Form1(toolkit::App& app, game::RandomSource& random, std::string folder);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    toolkit::Form& form() { return m_form; }
    toolkit::App& app() { return m_form.app(); }
    game::GameState& state() { return m_state; }
    game::Rules& rules() { return m_rules; }
    const std::string& folder() const { return m_folder; }
    // Every element of the window, by its name in the element table.
    const Elements& elements() const { return m_elements; }

    // The image control a hosted element holds.
    static imgctl::ImageView& view(toolkit::HostedControl& host);

    // --- The view of the rules -------------------------------------------
    // The log: a line in colour col (0 is white, and becomes 16777215 in the
    // caller's variable), and emptying it.
    void Dtext(const std::string& mess, game::Colour& col);
    void Dtext(const std::string& mess, const game::Colour& col) override;
    void Cleardtext() override;

    void ShowBoard() override;
    void ShowActiveCard(std::int16_t i, game::Colour c) override;
    void hideActiveCard() override;

    void Pause(std::int32_t dl) override;
    void MsgEND(const std::string& msg) override;
    void msgBox(const std::string& text) override;

    void setHitText(std::int16_t position, const std::string& text) override;
    void setForecastText(std::int16_t position, const std::string& text) override;
    void setForecastColour(std::int16_t position, game::Colour colour) override;
    void setTurnButtonEnabled(bool enabled) override;

    // --- The start-up and the window operations it calls ------------------
    // The Activate handler: runs the start-up once.
    void Form_Activate();
    // The deck picture and the log backdrop, loaded by their image controls.
    void loadDeckAndBackdrop();
    // LB_Cub(1..10), then for each row position LB_Card, LB_Damage,
    // IMG_Card, I_Card (with its card's face) and imgCub.
    void createArrays();
    // Log line 0 at the right edge, lines 1..15 under it; the backdrop fitted
    // to them horizontally.
    void layOutLog();
    void fitBackdrop();
    // The statistics from output.csv.
    void ShowStat();

    // --- Event handlers -----------------------------------------------------
    void Timer1_Timer(); // the glide tick
    // How many glide targets the glide tick has read from tags: a tick with
    // nothing to move reads none.
    std::uint64_t glideTargetReads() const { return m_glideTargetReads; }
    void Timer2_Timer(); // ends a pause
    void Command1_Click();
    void LB_Cub_Click(std::int16_t Index);
    void CMD_Reroll_Click();
    void CMD_Plus_Click();
    void CMD_Minus_Click();
    void IMG_Card_Click(std::int16_t Index);
    void IMG_Shield_Click();
    void IMG_Card_MouseMove(std::int16_t Index);
    void IMG_Shield_MouseMove();
    void Form_MouseMove();
    // The exit button and every close request: the record, then the end.
    void Command2_Click();
    void Form_QueryUnload();

  private:
    void wireEvents();
    // The selection marker 4 pixels up and left of the die, behind it.
    void placeMarkerAt(const toolkit::Image& die);
    void loadArtwork();
    // The path of a file of the program folder ("card/card0.png").
    std::string inFolder(std::string_view name) const;
    // Writes the game record; shows the error box when it fails.
    void writeRecord();
    // Memory ran out in a handler: the record of a game under way is still
    // written if it can be, without a box, before the program ends.
    void recordBeforeOutOfMemory() noexcept;

    toolkit::Form m_form;
    std::string m_folder;
    game::GameState m_state;
    game::RandomSource& m_random;
    game::Rules m_rules;
    bool m_started = false;
    Elements m_elements; // every element of the window, from the element table
    // The glide tick's memory of each life die and die whose last step moved
    // nothing, by element index (glide.cpp).
    std::vector<GlideRest> m_lifeDiceRest;
    std::vector<GlideRest> m_diceRest;
    std::uint64_t m_glideTargetReads = 0;

  public:
    // --- The window's elements, named as the game names them ------------
    Array<toolkit::HostedControl>& IMG_Card; // deck picture (0) and module pictures
    Array<toolkit::HostedControl>& I_Card;   // picture holders, hidden
    Array<toolkit::Label>& LB_Card;          // forecast labels
    Array<toolkit::Label>& LB_Damage;        // hit labels
    Array<toolkit::Image>& imgCub;           // life dice
    Array<toolkit::Image>& LB_Cub;           // the player's dice
    toolkit::Label& LB_Choose;               // selection marker
    toolkit::Shape& Sh_card;                 // module hover frame
    toolkit::Image& IMG_Shield;
    toolkit::Shape& ShShield; // shield frame
    toolkit::Image& Image2;   // log anchor
    Array<toolkit::Label>& Log;
    toolkit::HostedControl& iBlack; // log backdrop
    toolkit::Label& LogTitle;
    toolkit::CommandButton& Command1; // "Ход"
    toolkit::CommandButton& CMD_Reroll;
    toolkit::CommandButton& CMD_Plus;
    toolkit::CommandButton& CMD_Minus;
    toolkit::Label& LB_Reroll;
    toolkit::Label& LB_Correct;
    Array<toolkit::Line>& Line1;
    toolkit::Label& Lb_Live;
    toolkit::Label& LB_Razum;
    toolkit::Label& LB_Power;
    toolkit::Image& Image1; // board piece under the deck
    toolkit::Line& LineCard;
    toolkit::Label& LB_Stat;
    Array<toolkit::Shape>& ShWin;
    Array<toolkit::Shape>& ShLose;
    Array<toolkit::Label>& LBAsix;
    toolkit::Shape& Sh_final;
    toolkit::Frame& Fr_Final;
    toolkit::Label& LB_Final;
    toolkit::CommandButton& Command2; // "Выход из игры"
    toolkit::Image& i_Final;
    toolkit::Timer& Timer1;
    toolkit::Timer& Timer2;
    toolkit::PictureClip PictureClip1; // life-die faces
    toolkit::PictureClip PictureClip2; // the player's die faces
};

} // namespace window
