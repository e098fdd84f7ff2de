/*
 * Prepares the standard streams and the arguments, runs the program's work and returns its status;
 * an exception that escapes the work becomes a message and status 2.
 */
#include "tool/program_main.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "platform/system/console.h"
#include "platform/system/errors.h"

namespace tool {

int programMain(std::string_view program, int argc, char* argv[], ProgramWork work) {
    try {
        platform::prepareStandardStreams();
        // Has to come before any input or output on the standard streams, so it is done ahead of
        // the work.
        std::ios::sync_with_stdio(false);
        const std::vector<std::string> given = platform::programArguments(argc, argv);
        // These views point into `given`, which must stay alive and unchanged until the work
        // returns.
        const std::vector<std::string_view> arguments(given.begin(), given.end());
        return work(arguments);
    } catch (const std::bad_alloc&) {
        std::cerr << program << ": Out of memory\n";
    } catch (const platform::Exception& failure) {
        // Worded as the error box words it, as every other failure the programs report.
        std::cerr << program << ": " << platform::shownText(failure.message()) << '\n';
    } catch (const std::exception& e) {
        // Comes last because bad_alloc is also a std::exception and would otherwise lose its own
        // wording.
        std::cerr << program << ": " << e.what() << '\n';
    }
    return 2;
}

}  // namespace tool
