/*
 * Runs the module's setInfo and beNotified inside Modal::Run, so that each call yields an outcome
 * with the windows it opened. The host's answers are stored before setInfo runs, because the
 * plug-in asks for them during that call.
 */
#include "PluginCalls.h"

#include "Check.h"
#include "PluginModule.h"

Modal::Outcome CallSetInfo(const HostAnswers &answers) {
	FakeHost::Answer(answers);
	NppData data {FakeHost::Window(), nullptr, nullptr};
	return Modal::Run([&]() { Plugin().setInfo(data); });
}

Modal::Outcome CallBeNotified(UINT code) {
	static unsigned char *pages = nullptr;
	SYSTEM_INFO system;
	GetSystemInfo(&system);
	const size_t page = system.dwPageSize;
	if (!pages) {
		// The second page loses all access below, while the first stays writable. The pair is made
		// once and serves later calls too.
		pages = static_cast<unsigned char *>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
		DWORD old = 0;
		VirtualProtect(pages + page, page, PAGE_NOACCESS, &old);
	}
	// With pages of 4096 bytes the header ends at offset 4096, where the no-access page begins.
	auto *header = reinterpret_cast<SCNotificationHeader *>(pages + page - sizeof(SCNotificationHeader));
	header->nmhdr.hwndFrom = FakeHost::Window();
	header->nmhdr.idFrom = 0;
	header->nmhdr.code = code;
	return Modal::Run([&]() { Plugin().beNotified(header); });
}

HostAnswers HostWithConfig(const std::wstring &directory) {
	HostAnswers answers;
	answers.configDirectory = directory;
	answers.pluginHome = L"C:\\Program Files\\Notepad++\\plugins";
	return answers;
}

std::string Shown(const Modal::Outcome &outcome) {
	if (outcome.windows.empty())
		return "nothing shown";
	std::string text;
	for (size_t i = 0; i < outcome.windows.size(); ++i)
		text += "shown \"" + Narrow(outcome.captions[i]) + "\": \"" + Narrow(outcome.texts[i]) + "\" ";
	return text;
}
