/*
 * Builds the text shown to the user by putting a Vietnamese phrase for the error's kind around or
 * before the stored message.
 */
#include "corpus/error.h"

namespace tanviro::corpus {

std::string Error::display() const
{
    switch (m_kind) {
    case Kind::Sqlite:
        return "lỗi CSDL: " + m_message;
    case Kind::Io:
        return "lỗi đọc tệp: " + m_message;
    case Kind::Json:
        return "lỗi đọc JSON: " + m_message;
    case Kind::MissingTable:
        return "CSDL thiếu bảng `" + m_message + "`";
    }
    return m_message;
}

} // namespace tanviro::corpus
