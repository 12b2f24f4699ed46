#include "chat/DispatchProfileFile.h"

namespace vantor {

ProfileReplyRead readProfileReplyValues(const QString& path) {
    UserProfileRead read = readUserProfile(path);
    ProfileReplyRead result;
    switch (read.outcome) {
    case UserProfileRead::Outcome::Complete:
        result.outcome = ProfileReplyRead::Outcome::Read;
        result.values = read.values;
        break;
    case UserProfileRead::Outcome::Missing:
        result.outcome = ProfileReplyRead::Outcome::Missing;
        break;
    case UserProfileRead::Outcome::Short:
    case UserProfileRead::Outcome::Unreadable:
        result.outcome = ProfileReplyRead::Outcome::Unreadable;
        break;
    }
    return result;
}

} // namespace vantor
