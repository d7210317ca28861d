#include "platform/null/null_platform.h"

int main() {
    brindlecot::null::NullSettingsStore settings;
    return settings.GetSetting("Settings", "OnTop", "True") == "True" ? 0 : 1;
}
