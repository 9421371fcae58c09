#include "SharedLibrary.h"

#include <dlfcn.h>

namespace SharedLibrary {

void *Open(const std::string &path, std::string &error) {
	// A bare file name would make dlopen search the system's library path;
	// the user means the file in the current folder.
	const std::string loadPath = path.find('/') == std::string::npos ? "./" + path : path;
	void *const handle = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (!handle) {
		const char *const reason = dlerror();
		error = reason ? reason : "cannot load " + path;
	}
	return handle;
}

void *Find(void *handle, const char *name) {
	return dlsym(handle, name);
}

void Close(void *handle) {
	dlclose(handle);
}

}
