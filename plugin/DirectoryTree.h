// Making a folder together with the parents that it lacks.
#pragma once

// Creates every missing folder along the path, the last one included. What
// exists, or cannot be made, is passed over: whoever writes into the folder
// next learns whether it is there. Paths longer than a path buffer are not
// created.
void CreateDirectoryTree(const wchar_t *path) noexcept;
