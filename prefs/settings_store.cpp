#include "prefs/settings_store.h"

namespace {
SettingsStore* installedStore = nullptr;
}

SettingsStore* SetSettingsStore(SettingsStore* store) {
    SettingsStore* previous = installedStore;
    installedStore = store;
    return previous;
}

SettingsStore* CurrentSettingsStore() {
    return installedStore;
}
