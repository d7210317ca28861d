#pragma once

#include "ports/notify_icon.h"

#include <cstdint>
#include <vector>

namespace brindlecot::test {

// A notification area that records every call with a copy of the record as
// it was handed over, and refuses calls while `refuse` is set.
class FakeNotifyIconShell final : public NotifyIconShell {
public:
    struct Call {
        NotifyMessage message;
        NotifyIconRecord record;
    };

    static constexpr std::uint32_t kRecordSize = 88;

    std::uint32_t RecordSize() const override { return kRecordSize; }

    bool NotifyIcon(NotifyMessage message, const NotifyIconRecord& record) override {
        calls.push_back({message, record});
        return !refuse;
    }

    std::uint32_t LastError() const override { return errorCode; }

    std::vector<Call> calls;
    bool refuse = false;
    std::uint32_t errorCode = 0;
};

} // namespace brindlecot::test
