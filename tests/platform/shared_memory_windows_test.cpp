// What only the Windows blocks show: who may open them, and a block whose owner is not the user.
#include "platform/shared_memory.h"
#include "platform/windows_user.h"
#include "shared_memory_test_names.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

using namespace zanto::platform;
using zanto::testing::UniqueName;

namespace {

// Reaches past SharedMemory to the kernel object under its name, using the Windows API to read who
// owns it and who may open it, or to put a foreign object there first. The first test inspects a
// block that Create made; the second makes one owned by the administrators and checks that it is
// refused and left as it was. ObjectName joins the two sides by widening the library's name
// character by character, which is enough for plain ASCII.
std::wstring ObjectName() {
    const std::string name = SharedMemoryObjectName(UniqueName());
    return {name.begin(), name.end()};
}

} // namespace

TEST(SharedMemoryWindows, TheBlockIsTheUsersAndOpenToTheUserAlone) {
    std::string error;
    auto block = SharedMemory::Create(UniqueName(), 64, &error);
    ASSERT_TRUE(block) << error;
    HANDLE mapping = OpenFileMappingW(READ_CONTROL, FALSE, ObjectName().c_str());
    ASSERT_NE(mapping, nullptr);
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // `owner` and `dacl` point into `descriptor`, so it is freed after the last check that uses
    // them.
    ASSERT_EQ(GetSecurityInfo(mapping, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                              nullptr, &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_NE(CurrentUserSid(), nullptr);
    EXPECT_TRUE(EqualSid(owner, CurrentUserSid()));
    ASSERT_NE(dacl, nullptr) << "a null DACL lets everyone in";
    // A DACL grants nothing beyond its entries, so a single allowing entry for the user means that
    // nobody else is let in by it.
    ASSERT_EQ(dacl->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &ace));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    // SidStart is the first word of a SID stored inside the entry itself, so its address serves as
    // the SID.
    EXPECT_TRUE(EqualSid(const_cast<DWORD*>(&allowed->SidStart), CurrentUserSid()));
    LocalFree(descriptor);
    CloseHandle(mapping);
}

// The administrators' group stands for another owner: a user may give it a new object.
TEST(SharedMemoryWindows, ABlockOwnedBySomeoneElseIsNeitherOpenedNorTakenOver) {
    PSID administrators = nullptr;
    ASSERT_TRUE(ConvertStringSidToSidW(L"S-1-5-32-544", &administrators));
    SECURITY_DESCRIPTOR descriptor{};
    ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorOwner(&descriptor, administrators, FALSE));
    // A DACL that is present but null grants everyone full access. The refusals below must
    // therefore come from the owner, not from denied access.
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    HANDLE theirs = CreateFileMappingW(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0, 64, ObjectName().c_str());
    // The descriptor keeps a pointer to this SID, not a copy, so it can be freed only once the
    // mapping has been made.
    LocalFree(administrators);
    if (theirs == nullptr)
        GTEST_SKIP() << "this user may not give an object to the administrators: " << GetLastError();
    void* view = MapViewOfFile(theirs, FILE_MAP_WRITE, 0, 0, 64);
    ASSERT_NE(view, nullptr);
    // Seven bytes: the six letters and the terminator that the later string comparison needs.
    std::memcpy(view, "theirs", 7);

    EXPECT_TRUE(SharedMemoryOfAnotherUser(UniqueName()));
    std::string error;
    EXPECT_FALSE(SharedMemory::Open(UniqueName(), 64, &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(SharedMemory::Create(UniqueName(), 64, &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    EXPECT_STREQ(static_cast<const char*>(view), "theirs");

    // A mapping lives until its last view and handle are gone. Both have to go before the name is
    // free for a block of the user's own.
    UnmapViewOfFile(view);
    CloseHandle(theirs);
    EXPECT_FALSE(SharedMemoryOfAnotherUser(UniqueName()));
    auto ours = SharedMemory::Create(UniqueName(), 64, &error);
    EXPECT_TRUE(ours) << error;
}
