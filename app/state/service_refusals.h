// What the service's refusals of a request say of the account it was sent
// for, read from the status and the words of the answer.
#pragma once

namespace tanviro {

class APIError;

// The service ended the session because the account signed in on another
// device: 401 with the words of that answer in its text. The account is
// there: a deleted account's sessions end with it, never so.
bool endedByAnotherSignIn(const APIError &error);

// The service refused the account's deletion for a reason that shows the
// account still there: a wrong or missing password, another device's sign-in
// to it, or a request it turned down as malformed (400) before acting on it.
// A session it does not know (401 or 403) or no such account (404) may be
// what a deletion that went through leaves, and says nothing of the account.
bool deletionRefusedForALivingAccount(const APIError &error);

} // namespace tanviro
