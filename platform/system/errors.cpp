/*
 * Puts together the message texts of the failure classes and tidies reasons for use inside them.
 * Where a text takes several steps, a lambda called on the spot builds it, because the base class
 * needs the finished string before the constructor's body runs.
 */
#include "platform/system/errors.h"

#include <cstdio>
#include <cstring>

namespace platform {

EStringListError::EStringListError(long long index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

EOutOfResources::EOutOfResources() : Exception("Unable to insert a line") {}

EFOpenError::EFOpenError(const std::string& path, const std::string& reason)
    : Exception("Cannot open file \"" + path + "\". " + reason) {}

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Exception("Cannot create file \"" + path + "\". " + reason) {}

ENoDictionary::ENoDictionary(const std::string& folder)
    : Exception(
          "There is no dictionary to open. Put the dictionary files idic.vux, edic.vux, "
          "eziv.vux and iziv.vux, and the picture fn0001.bmp, in the folder\n\n" +
          folder + "\n\nor start Marudin in a folder that holds them") {}

EConvertError::EConvertError(const std::string& text)
    : Exception([&] {
          // Appended to, not prefixed: GCC 12 misreads "'" + std::string as an overlapping copy.
          std::string message = "'";
          message += text;
          message += "' is not a valid integer value";
          return message;
      }()) {}

EInvalidGraphic::EInvalidGraphic() : Exception("Bitmap image is not valid") {}

EEncodingError::EEncodingError() : Exception("The text is not valid UTF-8") {}

EEncodingError::EEncodingError(const std::string& character, char32_t codePoint)
    : Exception([&] {
          char number[16];
          // At least four hex digits, more when needed: 0x416 gives U+0416 and 0x1F600 gives
          // U+1F600. Even eight digits fit the array with the terminating null.
          std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
          return "'" + character + "' (" + number + ") has no Windows-1254 form";
      }()) {}

ELineError::ELineError(const std::string& file, std::uint64_t line, std::uint64_t column,
                       const std::string& problem)
    : Exception([&] {
          // Built step by step: GCC 12 misreads ":" + std::to_string(...) as an overlapping copy.
          std::string place = file;
          place += ':';
          place += std::to_string(line);
          if (column != 0) {
              place += ':';
              place += std::to_string(column);
          }
          place += ": ";
          return place + problem;
      }()) {}

std::string shownText(const std::string& message) {
    // Compared as unsigned, since where char is signed the last byte of a non-ASCII letter would
    // be negative and get no full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

std::string systemReason(int errnum) {
    return trimmedReason(std::strerror(errnum));
}

// "Denied.\r\n" becomes "Denied", and a text of nothing but these characters becomes empty. strchr
// also matches its string's terminating null, so trailing null characters go too.
std::string trimmedReason(std::string reason) {
    while (!reason.empty() && std::strchr(" \r\n.", reason.back()) != nullptr) reason.pop_back();
    return reason;
}

}  // namespace platform
