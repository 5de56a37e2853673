#pragma once

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace karovi::test {

class ScriptedDialogs;

// Opens, one after another, files that a number tool's list box of `width`-digit numbers must
// refuse: an endless device, a pipe nobody writes, a file over the size limit that starts with
// a good list, a binary file, an empty file and a list of numbers one digit shorter. `open`
// clicks the button that loads the box from the file the dialogs give. Each must bring its
// notice alone and leave the box and its count label as they were.
void ExpectListFilesRefused(ScriptedDialogs& dialogs, int width, QPlainTextEdit* box, QLabel* count,
                            const std::function<void()>& open);

}  // namespace karovi::test
