#pragma once

namespace bw {

// Puts the program's own dialogs behind the seams the lower layers leave open: an error
// that ends a command with no prompter set is shown in the message dialog (QtPrompter),
// once the event that met it has ended, and Help opens the help window. main() and the
// window test programs call it once, after the QApplication is made.
void installProgramDialogs();

} // namespace bw
