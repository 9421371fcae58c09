// The checks, by area. Each area prints its own lines through Report.
#pragma once

#include <string>

struct RunSettings {
	std::wstring dllPath;
	std::wstring workRoot;
	// A folder on a tiny, filled file system; empty when the run has none.
	std::wstring fullDiskDirectory;
	// A folder in which nothing can be made; empty when the run has none.
	std::wstring readOnlyDirectory;
	// Where the browser stand-in appends each URL that it was asked to open.
	std::wstring browserRecord;
	std::wstring examplesDirectory;
	// The Linux build's results for the fuzz cases, and the corpus they came
	// from.
	std::wstring fuzzExpected;
	std::wstring fuzzCorpus;
};

void CheckStyleFileWithoutAnswers();
void CheckEntryPoints();
void CheckStyleFile();
void CheckBackup();
void CheckLongConfigurationPath();
void CheckAboutDialog(const RunSettings &settings);
void CheckFullDisk(const RunSettings &settings);
void CheckLexerExports();
void CheckLexerOnExamples(const RunSettings &settings);
void CheckLexerOnFuzzInputs(const RunSettings &settings);
void CheckEntryPointReasons();
