/*
 * Reads and writes the GNOME mouse speed, acceleration profile and double-click time through
 * GSettings, with GIO loaded at run time. Gio::Get() loads the library once and gives either every
 * needed function or none. Open() then looks up the mouse schema and makes a GSettings object,
 * both owned by Handles. The constructor records which keys exist with the expected type. Read()
 * and Write() touch only those keys, and Write() also skips values outside the schema's range.
 */
#include "platform/pointer/gsettings_pointer.h"

#include <dlfcn.h>
#include <gio/gio.h>

#include <optional>
#include <string_view>
#include <type_traits>

namespace korvane {

namespace {

constexpr const char* MouseSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* SpeedKey = "speed";
constexpr const char* ProfileKey = "accel-profile";
constexpr const char* DoubleClickKey = "double-click";

// GIO, loaded the first time the GNOME settings are wanted: other desktops never need it.
// Never unloaded, as GLib's type system does not allow it.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
    decltype(&g_settings_schema_unref) schemaUnref;
    decltype(&g_settings_schema_has_key) schemaHasKey;
    decltype(&g_settings_schema_get_key) schemaGetKey;
    decltype(&g_settings_schema_key_get_value_type) keyGetValueType;
    decltype(&g_settings_schema_key_range_check) keyRangeCheck;
    decltype(&g_settings_schema_key_unref) keyUnref;
    decltype(&g_settings_new_full) settingsNewFull;
    decltype(&g_settings_get_double) getDouble;
    decltype(&g_settings_get_string) getString;
    decltype(&g_settings_get_int) getInt;
    decltype(&g_settings_set_value) setValue;
    decltype(&g_settings_sync) sync;
    decltype(&g_object_unref) objectUnref;

    // The library's functions, or none when it or one of them is missing.
    static const Gio* Get() {
        // As a function-local static, the load runs once on first use, and its result is kept even
        // when it is a failure.
        static const std::optional<Gio> gio = Load();
        return gio ? &*gio : nullptr;
    }

private:
    static std::optional<Gio> Load() {
        // RTLD_NOW resolves every symbol at once, and RTLD_LOCAL keeps them out of the global
        // namespace.
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        Gio gio{};
        bool complete = true;
        // Each lookup casts dlsym's result to the member's own pointer type. A single null leaves
        // complete false.
        const auto resolve = [&](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            complete = complete && function;
        };
        resolve(gio.schemaSourceGetDefault, "g_settings_schema_source_get_default");
        resolve(gio.schemaSourceLookup, "g_settings_schema_source_lookup");
        resolve(gio.schemaUnref, "g_settings_schema_unref");
        resolve(gio.schemaHasKey, "g_settings_schema_has_key");
        resolve(gio.schemaGetKey, "g_settings_schema_get_key");
        resolve(gio.keyGetValueType, "g_settings_schema_key_get_value_type");
        resolve(gio.keyRangeCheck, "g_settings_schema_key_range_check");
        resolve(gio.keyUnref, "g_settings_schema_key_unref");
        resolve(gio.settingsNewFull, "g_settings_new_full");
        resolve(gio.getDouble, "g_settings_get_double");
        resolve(gio.getString, "g_settings_get_string");
        resolve(gio.getInt, "g_settings_get_int");
        resolve(gio.setValue, "g_settings_set_value");
        resolve(gio.sync, "g_settings_sync");
        resolve(gio.objectUnref, "g_object_unref");
        if (complete) return gio;
        // An incomplete load closes the library again, and Get() then keeps returning null.
        dlclose(library);
        return std::nullopt;
    }
};

GSettingsSchema* LookUpSchema(const Gio& gio) {
    GSettingsSchemaSource* source = gio.schemaSourceGetDefault();
    // The lookup is recursive (TRUE). The result is null when there is no default source or no
    // such schema.
    return source ? gio.schemaSourceLookup(source, MouseSchema, TRUE) : nullptr;
}

// The key exists with the type this code reads and writes; GLib aborts on anything else.
bool HasKey(const Gio& gio, GSettingsSchema* schema, const char* key, const GVariantType* type) {
    if (!gio.schemaHasKey(schema, key)) return false;
    // The key's value type must equal the given type exactly, and the key entry is released either
    // way.
    GSettingsSchemaKey* entry = gio.schemaGetKey(schema, key);
    const bool typed = g_variant_type_equal(gio.keyGetValueType(entry), type);
    gio.keyUnref(entry);
    return typed;
}

// A value the schema's range allows; writing one it does not is a GLib critical error.
bool InRange(const Gio& gio, GSettingsSchema* schema, const char* key, GVariant* value) {
    GSettingsSchemaKey* entry = gio.schemaGetKey(schema, key);
    // The check is against the schema's range or choices; for example, an accel-profile nick
    // outside the enumeration fails.
    const bool fits = gio.keyRangeCheck(entry, value);
    gio.keyUnref(entry);
    return fits;
}

}  // namespace

struct GSettingsPointer::Handles {
    explicit Handles(const Gio& functions) : gio(functions) {}
    // The settings object is freed before the schema, and only what Open() filled in is freed, so
    // an early return in Open() releases exactly what was made.
    ~Handles() {
        if (settings) gio.objectUnref(settings);
        if (schema) gio.schemaUnref(schema);
    }

    const Gio& gio;
    GSettingsSchema* schema = nullptr;
    GSettings* settings = nullptr;
};

bool GSettingsPointer::SchemaInstalled() {
    const Gio* gio = Gio::Get();
    // A library that cannot be loaded counts as no schema.
    GSettingsSchema* schema = gio ? LookUpSchema(*gio) : nullptr;
    if (schema) gio->schemaUnref(schema);
    return schema != nullptr;
}

std::unique_ptr<GSettingsPointer> GSettingsPointer::Open() {
    const Gio* gio = Gio::Get();
    if (!gio) return nullptr;
    auto handles = std::make_unique<Handles>(*gio);
    handles->schema = LookUpSchema(*gio);
    // Each failed step returns null, and the unique_ptr's Handles releases whatever was made so
    // far.
    if (!handles->schema) return nullptr;
    // A null backend and a null path mean the default backend and the schema's own path.
    handles->settings = gio->settingsNewFull(handles->schema, nullptr, nullptr);
    if (!handles->settings) return nullptr;
    return std::unique_ptr<GSettingsPointer>(new GSettingsPointer(std::move(handles)));
}

GSettingsPointer::GSettingsPointer(std::unique_ptr<Handles> handles)
    : handles_(std::move(handles)) {
    const Gio& gio = handles_->gio;
    GSettingsSchema* schema = handles_->schema;
    // A key that is missing or of another type stays false, and is then neither read nor written.
    accepted_.speed = HasKey(gio, schema, SpeedKey, G_VARIANT_TYPE_DOUBLE);
    // An enumeration, read and written by its nick.
    accepted_.acceleration = HasKey(gio, schema, ProfileKey, G_VARIANT_TYPE_STRING);
    accepted_.doubleClick = HasKey(gio, schema, DoubleClickKey, G_VARIANT_TYPE_INT32);
}

GSettingsPointer::~GSettingsPointer() = default;

DesktopPointerValues GSettingsPointer::Read(std::size_t) {
    const Gio& gio = handles_->gio;
    GSettings* settings = handles_->settings;
    DesktopPointerValues values;
    if (accepted_.speed) values.speed = gio.getDouble(settings, SpeedKey);
    if (accepted_.acceleration) {
        gchar* profile = gio.getString(settings, ProfileKey);
        // Any nick other than the three below leaves values.acceleration empty, so the caller gets
        // no acceleration value.
        const std::string_view nick = profile;
        // "default" leaves the choice to the device, which is adaptive for mice.
        if (nick == "flat") {
            values.acceleration = false;
        } else if (nick == "adaptive" || nick == "default") {
            values.acceleration = true;
        }
        // g_settings_get_string hands ownership of the string to the caller, so it is freed here.
        g_free(profile);
    }
    if (accepted_.doubleClick) values.doubleClickMs = gio.getInt(settings, DoubleClickKey);
    return values;
}

void GSettingsPointer::Write(std::size_t, const DesktopPointerValues& values) {
    const Gio& gio = handles_->gio;
    GSettings* settings = handles_->settings;
    GSettingsSchema* schema = handles_->schema;
    // Sinking takes ownership of the new floating value, so the unref afterwards frees it whether
    // or not it was written.
    const auto write = [&](bool taken, const char* key, GVariant* value) {
        g_variant_ref_sink(value);
        if (taken && InRange(gio, schema, key, value)) gio.setValue(settings, key, value);
        g_variant_unref(value);
    };
    // Only values the caller filled in are written, each as a fresh GVariant of its key's type.
    if (values.speed) write(accepted_.speed, SpeedKey, g_variant_new_double(*values.speed));
    if (values.acceleration) {
        // true becomes "adaptive" and false becomes "flat", nicks that Read() maps back, so a
        // written value reads back the same.
        write(accepted_.acceleration, ProfileKey,
              g_variant_new_string(*values.acceleration ? "adaptive" : "flat"));
    }
    if (values.doubleClickMs) {
        write(accepted_.doubleClick, DoubleClickKey, g_variant_new_int32(*values.doubleClickMs));
    }
    // The settings reach their store before the program goes on (or ends).
    gio.sync();
}

}  // namespace korvane
