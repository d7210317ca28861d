/*
 * Wraps a SettingsStore so that every single change is first put in held_ and then written out by
 * WriteHeld. WriteHeld writes the held changes in map order (section, then key) and removes each
 * one only after the store takes it. Reads look in held_ before the store, so a change that could
 * not be written still reads back. Report turns each write result into at most a damage notice and
 * a failure notice, and failureShown_ keeps the failure notice from repeating.
 */
#include "console/reported_settings.h"

#include "ports/message_boxes.h"

namespace brindlecot {

std::string ReportedSettings::GetSetting(std::string_view section, std::string_view key,
                                         std::string_view def) const {
    const auto held = held_.find(Slot(section, key));
    if (held == held_.end()) {
        return store_.GetSetting(section, key, def);
    }
    // A held deletion reads as the default even while the store still has the old value.
    return held->second.value_or(std::string(def));
}

bool ReportedSettings::Contains(std::string_view section, std::string_view key) const {
    const auto held = held_.find(Slot(section, key));
    // A held deletion makes the key absent, whatever the store holds.
    return held == held_.end() ? store_.Contains(section, key) : held->second.has_value();
}

StoreWrite ReportedSettings::SaveSetting(std::string_view section, std::string_view key,
                                         std::string_view value) {
    // A later change to the same key replaces the held one, so only the newest value is ever
    // written.
    held_[Slot(section, key)] = std::string(value);
    return WriteHeld();
}

StoreWrite ReportedSettings::DeleteSetting(std::string_view section, std::string_view key) {
    held_[Slot(section, key)] = std::nullopt;
    return WriteHeld();
}

StoreWrite ReportedSettings::ReplaceSection(std::string_view section,
                                            std::span<const SettingEntry> entries,
                                            SectionPrivacy privacy) {
    // Held changes go first. If one of them fails, that result is returned and the section is not
    // written at all.
    if (StoreWrite held = WriteHeld(); !held.Written()) {
        return held;
    }
    StoreWrite write = store_.ReplaceSection(section, entries, privacy);
    Report(write);
    return write;
}

StoreWrite ReportedSettings::WriteHeld() {
    StoreWrite last;
    for (auto held = held_.begin(); held != held_.end();) {
        const auto& [section, key] = held->first;
        last = held->second ? store_.SaveSetting(section, key, *held->second)
                            : store_.DeleteSetting(section, key);
        Report(last);
        // Writing stops at the first failure, leaving it and every later slot in held_ for the
        // next change to try again.
        if (!last.Written()) {
            break;
        }
        held = held_.erase(held);
    }
    return last;
}

void ReportedSettings::Report(const StoreWrite& write) {
    // The damage notice does not depend on whether the write succeeded; it appears for each write
    // that reports a copy.
    if (!write.damagedCopy.empty()) {
        messages_.Show("The settings in " + write.place + " could not all be read (" +
                           write.damage + "). The file was copied to " + write.damagedCopy +
                           " and written anew with the settings that could be read.",
                       Buttons::Ok, BoxIcon::Exclamation, "Settings");
    }
    // A success re-arms the failure notice, so the next failure after it is shown again.
    if (write.Written()) {
        failureShown_ = false;
        return;
    }
    // One failing WriteHeld can call Report for the first slot only, and failureShown_ then
    // silences further failures until some write succeeds.
    if (!failureShown_) {
        failureShown_ = true;
        messages_.Show("Could not save the settings to " + write.place + ": " + write.failure +
                           ". The console keeps your changes while it runs and saves them as "
                           "soon as it can.",
                       Buttons::Ok, BoxIcon::Exclamation, "Settings");
    }
}

} // namespace brindlecot
