// Friends as the stand-in answers them: a friend code of the six characters
// the social card takes, one per account, that finds no friend.

#include "testing/service_fixture.h"

namespace tanviro::service::testing {
namespace {

using SocialRoutesTest = ServiceFixture;

TEST_F(SocialRoutesTest, EachAccountHasASixCharacterCodeOfItsOwnThatFindsNoFriend)
{
    const UserDTO an = signUp(QStringLiteral("an@example.vn"));
    const UserDTO binh = signUp(QStringLiteral("binh@example.vn"), QStringLiteral("device-b"));
    const auto codeOf = [this](const UserDTO &user) {
        api->setSessionToken(user.sessionToken);
        auto code = outcome(api->friendsInvite(user.email));
        EXPECT_TRUE(code.value) << (code.error ? code.error->errorDescription().toStdString() : "");
        return code.value.value_or(QString());
    };

    const QString ofAn = codeOf(an);
    const QString ofBinh = codeOf(binh);
    EXPECT_EQ(ofAn.size(), 6) << ofAn.toStdString();
    EXPECT_EQ(ofBinh.size(), 6) << ofBinh.toStdString();
    EXPECT_NE(ofAn, ofBinh);
    EXPECT_EQ(ofAn, ofAn.toUpper()) << "the card sends what is typed in upper case";
    EXPECT_EQ(codeOf(an), ofAn) << "asked again, the same code";

    // The stand-in keeps no friends: another learner's code adds none.
    api->setSessionToken(an.sessionToken);
    auto added = outcome(api->friendsAccept(an.email, ofBinh));
    ASSERT_TRUE(added.value) << added.error->errorDescription().toStdString();
    EXPECT_FALSE(added.value->has_value());
}

} // namespace
} // namespace tanviro::service::testing
