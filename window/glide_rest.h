#pragma once
// What the glide tick remembers of a control whose last step moved nothing.
//
// A step depends only on the control's tag and its position: the same tag
// and the same position give the same step. A step that left the control
// where it stood (a target between twips that it can never reach exactly)
// would therefore do so again on every later tick, so until the tag or the
// position changes the tick need not read the tag again. The position is
// kept in twips; the window's scale never changes while the game runs.

#include "platform/toolkit/control.h"

#include <cstdint>
#include <string>

namespace window {

class GlideRest {
  public:
    // Whether the control stands as it stood after its last step that moved
    // nothing, with the same tag.
    bool holds(const toolkit::Control& control) const {
        return m_known && control.leftTwips() == m_left && control.topTwips() == m_top &&
               control.Tag() == m_tag;
    }
    void remember(const toolkit::Control& control) {
        m_known = true;
        m_left = control.leftTwips();
        m_top = control.topTwips();
        m_tag = control.Tag();
    }

  private:
    bool m_known = false;
    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::string m_tag;
};

} // namespace window
