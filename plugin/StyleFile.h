// The style definition file that tells the host about the GEDCOM language,
// and its backup.
#pragma once

// Writes Kintrellis.xml into the host's plug-in configuration directory, which
// it creates when missing, when nothing exists there yet; a file that cannot
// be created or written completely shows how to repair by hand. Needs
// hostWindow.
void InstallStyleFile() noexcept;

// Copies Kintrellis.xml over Kintrellis.last; a failure changes nothing.
void BackupStyleFile() noexcept;
