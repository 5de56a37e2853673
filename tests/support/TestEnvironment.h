#pragma once

#include <cstdlib>
#include <unistd.h>

namespace karovi::test {

// What every test program needs of its environment, set before anything reads it: a UTF-8
// locale, and (GUI tests) the offscreen platform and, as root, a browser engine allowed to
// start without its sandbox. Values the caller's environment already gives are kept.
inline void SetUpTestEnvironment(bool gui)
{
    setenv("LC_ALL", "C.UTF-8", 0);
    if (!gui)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

}  // namespace karovi::test
