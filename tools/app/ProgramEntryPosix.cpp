#include "KintrellisView.h"

// The arguments come as the system gives them: bytes, UTF-8 by convention.
int main(int argc, char **argv) {
	return RunKintrellisView(argc, argv);
}
