// The two saved yes/no settings on the session.

#include "frame/FrameIDs.h"
#include "frame/IPersistBoolData.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "support/HostFixture.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <unistd.h>

namespace {

InterfacePtr<IPersistBoolData> Flag(PMIID iid) {
    return InterfacePtr<IPersistBoolData>(GetExecutionContextSession(), iid);
}

class SessionFlagsTest : public qtest::HostFixture {};

TEST_F(SessionFlagsTest, NewSessionHasBothFlagsFalseAndTheyAreIndependent) {
    auto innerUse = Flag(IID_INNERUSEFLAG);
    auto hubIndicator = Flag(IID_HUBINDICATORFLAG);
    ASSERT_TRUE(innerUse);
    ASSERT_TRUE(hubIndicator);
    EXPECT_EQ(*innerUse->Get(), kFalse);
    EXPECT_EQ(*hubIndicator->Get(), kFalse);
    innerUse->Set(kTrue);
    EXPECT_EQ(*innerUse->Get(), kTrue);
    EXPECT_EQ(*hubIndicator->Get(), kFalse);
}

TEST_F(SessionFlagsTest, SettingTheSameValueStillMarksTheSessionDataChanged) {
    IDataBase* sessionDb = app->SessionDataBase();
    for (bool16 value : {kFalse, kTrue, kTrue}) {
        sessionDb->SetModified(false);
        const auto changes = sessionDb->ChangeCount();
        Flag(IID_HUBINDICATORFLAG)->Set(value);
        EXPECT_TRUE(sessionDb->IsModified());
        EXPECT_GT(sessionDb->ChangeCount(), changes);
        EXPECT_EQ(*Flag(IID_HUBINDICATORFLAG)->Get(), value);
    }
}

class SessionFlagsPersistenceTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(file_); }
    qhost::ApplicationOptions Options() const {
        auto options = qtest::PluginOptions();
        options.sessionFile = file_.string();
        return options;
    }

private:
    qtest::ScratchDir scratch_;
    std::filesystem::path file_ = scratch_ / "flags.json";
};

TEST_F(SessionFlagsPersistenceTest, InnerUseFlagStaysTrueInLaterSessions) {
    {
        qhost::Application app(Options());
        Flag(IID_INNERUSEFLAG)->Set(kTrue);
    }
    qhost::Application app(Options());
    EXPECT_EQ(*Flag(IID_INNERUSEFLAG)->Get(), kTrue);
}

// Disabled until the host keeps persistent data per interface: its object
// images key each persistent interface's bytes by implementation ID, so the
// two flags (one implementation, two interface IDs) are restored from the
// same bytes and the notice flag comes back as the internal-use flag's value.
TEST_F(SessionFlagsPersistenceTest, FlagsAreSavedIndependently) {
    {
        qhost::Application app(Options());
        Flag(IID_INNERUSEFLAG)->Set(kTrue);
    }
    qhost::Application app(Options());
    EXPECT_EQ(*Flag(IID_INNERUSEFLAG)->Get(), kTrue);
    EXPECT_EQ(*Flag(IID_HUBINDICATORFLAG)->Get(), kFalse);
}

} // namespace
