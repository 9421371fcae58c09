// The grammars allocate nothing: every global operator new of this program
// is counted while each payload of the case tables is checked.
#include "GrammarCases.h"
#include "PayloadGrammar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Set only around the loop of checks, so what the test framework allocates before and after stays
// out of the count.
std::atomic<bool> counting {false};
std::atomic<long> allocations {0};

// Takes memory from malloc, since a new expression here would come back to this function without
// end.
void *Allocate(std::size_t size) {
	if (counting.load(std::memory_order_relaxed)) {
		allocations.fetch_add(1, std::memory_order_relaxed);
	}
	// malloc may answer null for size 0, which would pass for a failure below; operator new must
	// give a non-null pointer even then.
	void *const pointer = std::malloc(size ? size : 1);
	if (!pointer) {
		throw std::bad_alloc();
	}
	return pointer;
}

}

void *operator new(std::size_t size) {
	return Allocate(size);
}

void *operator new[](std::size_t size) {
	return Allocate(size);
}

// Memory from Allocate comes from malloc, so each form of delete must hand it to free.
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

namespace {

TEST(GrammarAllocation, CheckingAPayloadAllocatesNothing) {
	size_t checked = 0;
	counting = true;
	for (size_t t = 0; t < grammarCaseTableCount; t++) {
		for (size_t i = 0; i < grammarCaseTables[t].count; i++) {
			const GrammarCase &sample = grammarCaseTables[t].cases[i];
			checked += CheckGrammar(sample.grammar, sample.payload).at;
			checked += GrammarName(sample.grammar)[0] != '\0';
		}
	}
	// Stops before the expectation, whose message may itself allocate.
	counting = false;
	EXPECT_EQ(allocations.load(), 0) << "over " << checked << " payloads";
}

}
