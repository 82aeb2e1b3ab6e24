// What a test puts in a learner's account on the service itself, as another
// device of the learner would.
#pragma once

#include "api/tanviro_api.h"
#include "shell_steps.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace tanviro::e2e {

// The learner's account signed in by the test itself, on a device type the
// application's sign-ins leave alone; none when the sign-in fails.
std::unique_ptr<TanviroAPI> testSignIn(const QUrl &base, const Learner &learner);

// Puts the word 本 ("vocab:本") in the notebook of the account `email` on the
// service, as saved on another device, through a client signed in to it;
// answers the failure's message, empty when done.
QString saveWordElsewhere(TanviroAPI &api, const QString &email);

} // namespace tanviro::e2e
