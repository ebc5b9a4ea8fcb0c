/*
 * Keeps each container's children in two back-to-front lists, one per layer, with layerOf choosing
 * by the control's layer(). New controls are appended, so they start at the front of their layer.
 * restack rotates one control to either end, controlAt reads the lists front to back with the
 * windowed list first, and paintChildren draws the lightweight list and then the windowed list,
 * back to front.
 */
#include "platform/toolkit/container.h"

#include <algorithm>

namespace toolkit {

std::vector<Control*>& Container::layerOf(const Control* control) {
    return control->layer() == Layer::Windowed ? m_windowed : m_lightweight;
}

void Container::adopt(Control* control) {
    layerOf(control).push_back(control);
}

Region Container::restack(Control* control, bool toFront) {
    std::vector<Control*>& layer = layerOf(control);
    auto it = std::find(layer.begin(), layer.end(), control);
    Region changed;
    if (it == layer.end()) return changed;
    // Only the controls between the old place and the new one change their
    // order against this one; elsewhere every pixel keeps what covers it.
    auto passedBegin = toFront ? it + 1 : layer.begin();
    auto passedEnd = toFront ? layer.end() : it;
    if (control->shown()) {
        const Rect rect = control->surfaceRect();
        for (auto passed = passedBegin; passed != passedEnd; ++passed)
            if ((*passed)->Visible()) changed.add(rect.intersected((*passed)->surfaceRect()));
    }
    // Example: in [A, B, C, D], bringing B to the front passes C and D and gives [A, C, D, B];
    // sending C to the back passes A and B and gives [C, A, B, D].
    if (toFront)
        std::rotate(it, it + 1, layer.end());
    else
        std::rotate(layer.begin(), it, it + 1);
    return changed;
}

Control* Container::controlAt(int x, int y) {
    auto takes = [&](Control* c) {
        if (!c->Visible() || !c->Enabled() || !c->takesMouse()) return false;
        Rect r = c->surfaceRect();
        return r.contains(x, y) && c->hitTest(x - r.x, y - r.y);
    };
    for (auto it = m_windowed.rbegin(); it != m_windowed.rend(); ++it) {
        if (!takes(*it)) continue;
        // A frame that takes the point hands it to its own topmost child that takes it, or keeps
        // it when none does.
        if (auto* inner = dynamic_cast<Container*>(*it))
            if (Control* child = inner->controlAt(x, y)) return child;
        return *it;
    }
    for (auto it = m_lightweight.rbegin(); it != m_lightweight.rend(); ++it)
        if (takes(*it)) return *it;
    return nullptr;
}

void Container::paintChildren(PaintContext& context, const Region& clip) {
    // By index: a hosted control's paint runs the container's code, which
    // may restack controls.
    for (auto* layer : {&m_lightweight, &m_windowed})
        for (std::size_t i = 0; i < layer->size(); ++i) {
            Control* c = (*layer)[i];
            if (!c->Visible()) continue;
            Rect r = c->surfaceRect();
            if (clip.intersects(r)) c->paint(context, r);
        }
}

} // namespace toolkit
