#pragma once

class CApplicationSettings;

// Settings that were renamed since older settings files were written take their new names,
// keeping their values; a setting already held under its new name is left as it is.
void MigrateSettings(CApplicationSettings& settings);
