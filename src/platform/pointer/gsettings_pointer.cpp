#include "platform/pointer/gsettings_pointer.h"

#include <gio/gio.h>

#include <string_view>

namespace korvane {

namespace {

constexpr const char* MouseSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* SpeedKey = "speed";
constexpr const char* ProfileKey = "accel-profile";
constexpr const char* DoubleClickKey = "double-click";

GSettingsSchema* LookUpSchema() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    return source ? g_settings_schema_source_lookup(source, MouseSchema, TRUE) : nullptr;
}

// The key exists with the type this code reads and writes; GLib aborts on anything else.
bool HasKey(GSettingsSchema* schema, const char* key, const GVariantType* type) {
    if (!g_settings_schema_has_key(schema, key)) return false;
    GSettingsSchemaKey* entry = g_settings_schema_get_key(schema, key);
    const bool typed = g_variant_type_equal(g_settings_schema_key_get_value_type(entry), type);
    g_settings_schema_key_unref(entry);
    return typed;
}

// A value the schema's range allows; writing one it does not is a GLib critical error.
bool InRange(GSettingsSchema* schema, const char* key, GVariant* value) {
    GSettingsSchemaKey* entry = g_settings_schema_get_key(schema, key);
    const bool fits = g_settings_schema_key_range_check(entry, value);
    g_settings_schema_key_unref(entry);
    return fits;
}

}  // namespace

struct GSettingsPointer::Handles {
    GSettingsSchema* schema = nullptr;
    GSettings* settings = nullptr;

    ~Handles() {
        if (settings) g_object_unref(settings);
        if (schema) g_settings_schema_unref(schema);
    }
};

bool GSettingsPointer::SchemaInstalled() {
    GSettingsSchema* schema = LookUpSchema();
    if (schema) g_settings_schema_unref(schema);
    return schema != nullptr;
}

std::unique_ptr<GSettingsPointer> GSettingsPointer::Open() {
    auto handles = std::make_unique<Handles>();
    handles->schema = LookUpSchema();
    if (!handles->schema) return nullptr;
    handles->settings = g_settings_new_full(handles->schema, nullptr, nullptr);
    if (!handles->settings) return nullptr;
    return std::unique_ptr<GSettingsPointer>(new GSettingsPointer(std::move(handles)));
}

GSettingsPointer::GSettingsPointer(std::unique_ptr<Handles> handles)
    : handles_(std::move(handles)) {
    GSettingsSchema* schema = handles_->schema;
    accepted_.speed = HasKey(schema, SpeedKey, G_VARIANT_TYPE_DOUBLE);
    // An enumeration, read and written by its nick.
    accepted_.acceleration = HasKey(schema, ProfileKey, G_VARIANT_TYPE_STRING);
    accepted_.doubleClick = HasKey(schema, DoubleClickKey, G_VARIANT_TYPE_INT32);
}

GSettingsPointer::~GSettingsPointer() = default;

DesktopPointerValues GSettingsPointer::Read(std::size_t) {
    GSettings* settings = handles_->settings;
    DesktopPointerValues values;
    if (accepted_.speed) values.speed = g_settings_get_double(settings, SpeedKey);
    if (accepted_.acceleration) {
        gchar* profile = g_settings_get_string(settings, ProfileKey);
        const std::string_view nick = profile;
        // "default" leaves the choice to the device, which is adaptive for mice.
        if (nick == "flat") {
            values.acceleration = false;
        } else if (nick == "adaptive" || nick == "default") {
            values.acceleration = true;
        }
        g_free(profile);
    }
    if (accepted_.doubleClick) values.doubleClickMs = g_settings_get_int(settings, DoubleClickKey);
    return values;
}

void GSettingsPointer::Write(std::size_t, const DesktopPointerValues& values) {
    GSettings* settings = handles_->settings;
    GSettingsSchema* schema = handles_->schema;
    const auto write = [&](bool taken, const char* key, GVariant* value) {
        g_variant_ref_sink(value);
        if (taken && InRange(schema, key, value)) g_settings_set_value(settings, key, value);
        g_variant_unref(value);
    };
    if (values.speed) write(accepted_.speed, SpeedKey, g_variant_new_double(*values.speed));
    if (values.acceleration) {
        write(accepted_.acceleration, ProfileKey,
              g_variant_new_string(*values.acceleration ? "adaptive" : "flat"));
    }
    if (values.doubleClickMs) {
        write(accepted_.doubleClick, DoubleClickKey, g_variant_new_int32(*values.doubleClickMs));
    }
    // The settings reach their store before the program goes on (or ends).
    g_settings_sync();
}

}  // namespace korvane
