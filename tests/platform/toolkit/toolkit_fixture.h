#pragma once
// A small headless window for the toolkit's tests.

#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/form.h"

#include <gtest/gtest.h>

namespace toolkit::test {

class ToolkitTest : public ::testing::Test {
  protected:
    ToolkitTest(int width = 200, int height = 100) : backend(width, height), app(backend), form(app) {
        form.BackColor(0x404040);
    }

    // Paints what is damaged and hands the queued input to the form.
    void pump() { app.DoEvents(); }

    headless::HeadlessBackend backend;
    App app;
    Form form;
};

} // namespace toolkit::test
