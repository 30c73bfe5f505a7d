#pragma once

// The seed writer: makes the starting corpus of every fuzz target with the
// project's own writers, into <corpus folder>/<target>/<seed>. Run by the
// build; nothing it makes is kept in the source tree.

#include <cstdint>
#include <string>
#include <vector>

namespace SEEDS {

// Saves one seed of a target.
void Save(const std::string& target, const std::string& name, const std::string& bytes);

// The bytes of a file of the engine's file system ("!MEM\...").
std::string FileBytes(const char* path);

// A first byte, then each message framed with a little-endian u16 length.
std::string FramedMessages(std::uint8_t first, const std::vector<std::vector<std::uint8_t>>& messages);

void WriteFileSystemSeeds();   // o6_folder, volume6b, o6zs, string_pool
void WriteImageSeeds();        // one target per image format
void WriteConsoleSeeds();      // console_script, key_bindings
void WriteSettingsSeeds();     // settings_store, command_line, calibration, world_settings
void WriteSceneSeeds();        // scene_keyword_file, scene_controller_records
void WriteXObjectSeeds();      // the object-file reader families (xobject_*)
void WriteSceneReaderSeeds();  // scene_corpus, scene_track, scene_mesh; render_shader
// scene_particle_records, scene_force_field_records, scene_sound_records, scene_physics_file
void WriteSceneObjectRecordSeeds();
void WriteTypedTextSeeds();  // typed_text
void WriteRendererSeeds();   // dds_cube
void WriteFontSeeds();       // font2
void WriteGuiSeeds();        // gui_window_description, scene_explorer_intention
// game_archive, game_container, game_texts, physics_tree, cockpit_descr, gun_table,
// store_tables, plane_type_record
void WriteGameDataSeeds();
void WriteTerrainSeeds();            // terrain_file, scene_farsh, worldfx_shadow_mesh
void WriteGlyphFileSeeds();          // glyph_file
void WriteSoundSeeds();              // game_wave
void WritePreferencesSeeds();        // game_preferences
void WriteSurfaceTypeMapSeeds();     // surface_type_map
void WriteCollisionFileSeeds();      // collision_file
void WriteWorldTableSeeds();         // world_tables
void WriteMapCoordSeeds();           // map_coords
void WriteUnitFileSeeds();           // road_file, tank_type, soldier_type, soldier_records
void WriteTrainSeeds();              // van_type, van_type_source, train_records
void WriteRoadCarSeeds();            // car_type, car_type_source, roadcar_records
void WriteShipFileSeeds();           // ship_files, ship_messages, ship_source
void WriteWorldfxKeywordSeeds();     // worldfx_keywords
void WriteWindowsFontSeeds();        // windows_font
void WriteScriptSeeds();             // script
void WriteFilmSeeds();               // film, film_cockpit
void WritePilotFileSeeds();          // pilot_file
void WriteChatLineSeeds();           // chat_line
void WritePlaneDescriptionSeeds();   // plane_description
void WriteLayoutFileSeeds();         // layout_file
void WriteNewsPayloadSeeds();        // news_payload
void WritePackedPositionSeeds();     // packed_positions, object_data
void WriteSkySeeds();                // star_catalogue, wind_string, param_string
void WritePlaneRecordSeeds();        // plane_records
void WriteCraterBatchSeeds();        // crater_batches
void WriteProductionTablesSeeds();   // production_tables
void WriteAirfieldSeeds();           // airfield_messages
void WriteNetSeeds();                // net_session, net_game_messages
void WriteHelpPageSeeds();           // help_page
void WriteHelpTextSeeds();           // help_text
void WriteEffectDescriptionSeeds();  // effect_description
void WriteSpriteListSeeds();         // sprite_list
void WriteGameDefinitionSeeds();     // game_definition, saved_arena, cost_table
void WriteQlnkPacketSeeds();         // qlnk_packet
void WriteQlnkSessionSeeds();        // qlnk_messages, qlnk_large, qlnk_ticket
void WriteDialogDescriptionSeeds();  // dialog_description
void WriteMultibyteTextSeeds();      // multibyte_text
void WriteMultilineEditSeeds();      // multiline_edit

}  // namespace SEEDS
