#include "support/gl_test.h"

#include "core/program.h"

void GlTest::SetUp()
{
    ASSERT_TRUE(window.isOpen());
    setFixedOpenGlState();
}
