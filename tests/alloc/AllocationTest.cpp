// Lex and Fold keep their window and cursor on the stack and allocate
// nothing: every global operator new and every malloc, calloc and realloc of
// this program is counted, and the count must not move across calls on
// large documents. The stack that one call uses is measured on a thread of
// its own whose stack is painted beforehand.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "FastDocument.h"
#include "GeneratedDocuments.h"
#include "ILexer5.h"
#include "LexerExports.h"

// glibc's own allocator, under the names it exports for programs that
// replace malloc.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void __libc_free(void *pointer);
}

namespace {

std::atomic<bool> counting {false};
std::atomic<long> allocations {0};

void Count() noexcept {
	if (counting.load(std::memory_order_relaxed))
		allocations.fetch_add(1, std::memory_order_relaxed);
}

void *Allocate(std::size_t size) {
	Count();
	void *pointer = __libc_malloc(size ? size : 1);
	if (!pointer)
		throw std::bad_alloc();
	return pointer;
}

void *AllocateAligned(std::size_t size, std::align_val_t alignment) {
	Count();
	void *pointer = nullptr;
	if (posix_memalign(&pointer, static_cast<std::size_t>(alignment), size ? size : 1) != 0)
		throw std::bad_alloc();
	return pointer;
}

}

extern "C" {
void *malloc(std::size_t size) {
	Count();
	return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size) {
	Count();
	return __libc_calloc(count, size);
}
void *realloc(void *pointer, std::size_t size) {
	Count();
	return __libc_realloc(pointer, size);
}
void free(void *pointer) {
	__libc_free(pointer);
}
}

void *operator new(std::size_t size) {
	return Allocate(size);
}
void *operator new[](std::size_t size) {
	return Allocate(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
	Count();
	return __libc_malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
	Count();
	return __libc_malloc(size ? size : 1);
}
void *operator new(std::size_t size, std::align_val_t alignment) {
	return AllocateAligned(size, alignment);
}
void *operator new[](std::size_t size, std::align_val_t alignment) {
	return AllocateAligned(size, alignment);
}
void operator delete(void *pointer) noexcept {
	std::free(pointer);
}
void operator delete[](void *pointer) noexcept {
	std::free(pointer);
}
void operator delete(void *pointer, std::size_t) noexcept {
	std::free(pointer);
}
void operator delete[](void *pointer, std::size_t) noexcept {
	std::free(pointer);
}
void operator delete(void *pointer, std::align_val_t) noexcept {
	std::free(pointer);
}
void operator delete[](void *pointer, std::align_val_t) noexcept {
	std::free(pointer);
}
void operator delete(void *pointer, std::size_t, std::align_val_t) noexcept {
	std::free(pointer);
}
void operator delete[](void *pointer, std::size_t, std::align_val_t) noexcept {
	std::free(pointer);
}

namespace {

using namespace GeneratedDocuments;

constexpr std::size_t megabyte = 1000 * 1000;

// Counts the allocations made while run executes.
template <typename Run>
long AllocationsDuring(Run run) {
	allocations = 0;
	counting = true;
	run();
	counting = false;
	return allocations;
}

class LexerCalls : public ::testing::Test {
protected:
	void SetUp() override {
		lexer = CreateLexer("GEDCOM");
		ASSERT_NE(lexer, nullptr);
	}
	void TearDown() override {
		if (lexer)
			lexer->Release();
	}

	// Whole-document passes, then passes from the middle line and from inside
	// it, as the host makes them after an edit.
	void ExpectNoAllocations(FastDocument &document) {
		const Sci_Position length = document.Length();
		const Sci_Position middle = document.LineStart(document.LineCount() / 2);
		const long count = AllocationsDuring([&] {
			lexer->Lex(0, length, 0, &document);
			lexer->Fold(0, length, 0, &document);
			lexer->Lex(static_cast<Sci_PositionU>(middle), length - middle, 0, &document);
			lexer->Fold(static_cast<Sci_PositionU>(middle), length - middle, 0, &document);
			lexer->Lex(static_cast<Sci_PositionU>(middle + 3), 100000, 0, &document);
			lexer->Fold(static_cast<Sci_PositionU>(middle + 3), 100000, 0, &document);
		});
		EXPECT_EQ(count, 0) << "allocations during Lex and Fold";
	}

	ILexer5 *lexer = nullptr;
};

TEST(AllocationCounter, SeesNewAndMalloc) {
	// Through volatile pointers, so that the compiler cannot drop the pairs.
	void *(*volatile allocate)(std::size_t) = std::malloc;
	void (*volatile release)(void *) = std::free;
	const long mallocs = AllocationsDuring([&] { release(allocate(64)); });
	EXPECT_EQ(mallocs, 1);
	const long news = AllocationsDuring([] {
		std::unique_ptr<std::string> text = std::make_unique<std::string>(100, 'x');
		volatile char first = (*text)[0];
		(void)first;
	});
	EXPECT_GE(news, 2);	// the string object and its characters
}

TEST_F(LexerCalls, EightBitDocumentAllocatesNothing) {
	FastDocument document(Realistic(20 * megabyte, TextEncoding::Latin1, LineEnd::CrLf), 0);
	ExpectNoAllocations(document);
}

TEST_F(LexerCalls, Utf8DocumentAllocatesNothing) {
	FastDocument document(Realistic(20 * megabyte, TextEncoding::Utf8, LineEnd::Lf), 65001);
	ExpectNoAllocations(document);
}

TEST_F(LexerCalls, DoubleByteDocumentAllocatesNothing) {
	FastDocument document(Realistic(10 * megabyte, TextEncoding::ShiftJis, LineEnd::CrLf), 932);
	ExpectNoAllocations(document);
}

TEST_F(LexerCalls, PathologicalDocumentsAllocateNothing) {
	for (const std::string &text : {OneLongLine(8 * megabyte), InvalidFromSecondCharacter(4 * megabyte),
			 EscapesWithLongAtRuns(4 * megabyte), CarriageReturnsOnly(4 * megabyte)}) {
		FastDocument document(text, 0);
		ExpectNoAllocations(document);
	}
}

// The stack of one call: a thread runs it on a stack of our own, painted
// with a pattern, and the lowest byte that no longer holds the pattern shows
// how deep the call went. A run of an empty function on the same kind of
// stack gives what the thread itself uses, which is taken off.
constexpr std::size_t paintedStackSize = 1024 * 1024;
constexpr unsigned char paint = 0xA5;

struct StackRun {
	void (*body)(void *);
	void *argument;
};

std::size_t StackUsedBy(void (*body)(void *), void *argument) {
	void *stack = nullptr;
	if (posix_memalign(&stack, 4096, paintedStackSize) != 0)
		return 0;
	std::memset(stack, paint, paintedStackSize);
	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setstack(&attributes, stack, paintedStackSize);
	StackRun run {body, argument};
	pthread_t thread;
	const auto start = [](void *p) -> void * {
		StackRun *r = static_cast<StackRun *>(p);
		r->body(r->argument);
		return nullptr;
	};
	std::size_t used = 0;
	if (pthread_create(&thread, &attributes, start, &run) == 0) {
		pthread_join(thread, nullptr);
		const unsigned char *bytes = static_cast<const unsigned char *>(stack);
		std::size_t untouched = 0;
		while (untouched < paintedStackSize && bytes[untouched] == paint)
			untouched++;
		used = paintedStackSize - untouched;
	}
	pthread_attr_destroy(&attributes);
	std::free(stack);
	return used;
}

struct CallOnDocument {
	ILexer5 *lexer;
	FastDocument *document;
};

TEST_F(LexerCalls, OneCallUsesAFewKilobytesOfStack) {
	FastDocument eightBit(Realistic(2 * megabyte, TextEncoding::Latin1, LineEnd::Lf), 0);
	FastDocument utf8(Realistic(2 * megabyte, TextEncoding::Utf8, LineEnd::Lf), 65001);
	const std::size_t thread = StackUsedBy([](void *) {}, nullptr);
	const auto lex = [](void *p) {
		CallOnDocument *c = static_cast<CallOnDocument *>(p);
		c->lexer->Lex(0, c->document->Length(), 0, c->document);
	};
	const auto fold = [](void *p) {
		CallOnDocument *c = static_cast<CallOnDocument *>(p);
		c->lexer->Fold(0, c->document->Length(), 0, c->document);
	};
	CallOnDocument onEightBit {lexer, &eightBit};
	CallOnDocument onUtf8 {lexer, &utf8};
	const std::size_t lexEightBit = StackUsedBy(lex, &onEightBit) - thread;
	const std::size_t lexUtf8 = StackUsedBy(lex, &onUtf8) - thread;
	const std::size_t foldEightBit = StackUsedBy(fold, &onEightBit) - thread;
	std::printf("stack of one call, document's own frames included: Lex 8-bit %zu bytes, Lex UTF-8 %zu bytes, "
				"Fold %zu bytes (the thread itself used %zu)\n",
		lexEightBit, lexUtf8, foldEightBit, thread);
	// Two 4000-byte buffers and a few fields: far below what any host thread has.
	EXPECT_LT(lexEightBit, 32u * 1024);
	EXPECT_LT(lexUtf8, 32u * 1024);
	EXPECT_LT(foldEightBit, 32u * 1024);
}

}
