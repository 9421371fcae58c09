# The fast in-memory document and the generated GEDCOM documents, shared by
# the benchmarks and by the tests that need a large document which neither
# logs nor allocates. The fast document is a layer over the document model of
# tools/document.
if(NOT TARGET kintrellis_document)
	add_subdirectory(${PROJECT_SOURCE_DIR}/tools/document ${PROJECT_BINARY_DIR}/tools/document)
endif()
if(NOT TARGET kintrellis_bench_documents)
	add_library(kintrellis_bench_documents STATIC
		${PROJECT_SOURCE_DIR}/bench/FastDocument.cpp
		${PROJECT_SOURCE_DIR}/bench/GeneratedDocuments.cpp)
	target_include_directories(kintrellis_bench_documents PUBLIC ${PROJECT_SOURCE_DIR}/bench)
	target_link_libraries(kintrellis_bench_documents PUBLIC kintrellis_document kintrellis_engine)
endif()
