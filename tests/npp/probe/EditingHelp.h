// The probe's commands for the editing help that Notepad++ builds from data
// files: auto-completion and call tips in the editor, and the Function List
// panel. Each prints its answer and returns the probe's exit status.
#pragma once

#include <string>
#include <vector>

namespace EditingHelp {

// Types the text into the current editor as characters (WM_CHAR, one by
// one), as the keyboard does, so that Notepad++ sees each one added.
int Type(const std::wstring &text);

// Presses a key in the current editor (WM_KEYDOWN, WM_KEYUP): "return",
// "escape" or "tab". Sent so, Return accepts a completion but makes no new
// line.
int Press(const std::wstring &key);

// "list ACTIVE CURRENT" and "tip ACTIVE": the completion list (with its
// current entry) and the call tip of the current editor.
int Completion();

// The current editor's line at the caret, without its line end.
int CurrentLine();

// Empties the current document and marks it unmodified, so that closing
// asks nothing.
int Clear();


// Opens or closes the Function List panel (View > Function List) and prints
// the seconds that Notepad++ took to answer.
int ToggleFunctionList();

// The Function List's tree: "count N", then one line per item, indented two
// spaces per level below the root.
int FunctionListTree();

// Activates the document of the main view whose file name is NAME. Timed,
// with the Function List open, it comes from another document and prints the
// seconds until Notepad++ answered, which includes the panel's refresh, the
// seconds until it was idle again, and the number of items of the tree.
int Activate(const std::wstring &name, bool timed);

// For each NAME in turn: a line "file NAME", then what a timed Activate and
// FunctionListTree print, but timed from the document before (the current
// one for the first) and asked for idleness sooner, so that many small
// documents go fast. Stops at the first document that fails.
int RefreshTrees(const std::vector<std::wstring> &names);

// What the open Function List costs while one edits: in the current editor,
// COUNT caret moves (Down and Up by turns) and COUNT keystrokes that type
// (a space and Backspace by turns, the document then marked unmodified
// again), each pressed and answered in turn; prints "move S type S", the
// seconds for one of each, until Notepad++ was idle again.
int Keystrokes(int count);

// Makes NAME the current document and, once Notepad++ is idle, activates
// another one; prints the seconds until Notepad++ answered and until it was
// idle again, as Activate does (with "-" for the items without the panel).
int SwitchAway(const std::wstring &name);

// The screen point (X Y) at the middle of the Function List's leaf INDEX
// (from 0, in the tree's order), scrolled into view, for a click. Messages
// of the tree's notifications do not cross processes under Wine; a click
// does.
int Leaf(int index);

// The line (from 1) of the caret in the current editor.
int CaretLine();

}
