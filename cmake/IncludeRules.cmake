# What each part of the program may include. Includes name their folder from the project root
# ("platform/text/cp1254.h"), but a product library does not get the root itself: it gets a
# folder of links in the build tree holding its own source folder, and takes the folders of the
# libraries it links to from them. So a product file that includes test or benchmark code, or a
# part above its own, fails to compile. The tests, benchmarks and fuzz targets see the root.
function(marudin_include_rules target folder)
    set(links ${PROJECT_BINARY_DIR}/include-rules/${target})
    file(MAKE_DIRECTORY ${links})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${links}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${links})
endfunction()
