// A shared library without the lexer-library exports, for the viewer's
// error path.
extern "C" __attribute__((visibility("default"))) int NotALexer() {
	return 0;
}
