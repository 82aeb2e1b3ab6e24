// The learner's phone beside this computer: a device of another kind, whose
// sign-in signs nobody out here, talking to the service as the phone would;
// and the learner's other computer, whose sign-in does.
#pragma once

#include "api/tanviro_api.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tanviro::e2e {

// Signs `api` in as the learner, from the phone; throws as the call does.
QCoro::Task<void> signInFromAPhone(TanviroAPI &api, QString email, QString password);

// Registers the learner's address from the phone as a new account with
// `password`, and confirms the address with the code the service shows;
// throws as the calls do.
QCoro::Task<void> registerFromAPhone(TanviroAPI &api, QString email, QString password, QString name);

// Signs `api` in as the learner from another computer of the kind of this
// one: as every such sign-in does, it ends this computer's session.
QCoro::Task<void> signInFromAnotherComputer(TanviroAPI &api, QString email, QString password);

// A push from the phone for the learner, with no logs yet.
SyncPushRequest pushFromAPhone(const QString &email);

} // namespace tanviro::e2e
