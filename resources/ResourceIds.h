// Identifiers shared by the resource script and the code.
#pragma once

#define IDD_ABOUT 101

#define IDC_AUTHOR_LINK 1001
#define IDC_NOTES_LINK 1002
#define IDC_VERSION_TEXT 1003
#define IDC_LANGID_TEXT 1004
#define IDC_PROJECT_LINK 1005
