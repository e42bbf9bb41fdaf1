# Models: the MD2 files of enemies, towers and projectiles, their skins, and the tower pictures.

# Normals are quantised against the very table the game's loader decodes them with.
target_sources(corvantis-datagen PRIVATE ${CMAKE_SOURCE_DIR}/src/models/md2_normals.cpp)
target_include_directories(corvantis-datagen PRIVATE ${CMAKE_SOURCE_DIR}/src)

corvantis_generate_family(models
    models/enemies/dragon.md2
    models/enemies/caco.md2
    models/enemies/cube.md2
    models/enemies/dolphin.md2
    models/enemies/fighter.md2
    models/enemies/windserpent.md2
    models/towers/corruptedmoonwell.md2
    models/towers/frost.md2
    models/towers/obelisk.md2
    models/towers/tower_generator.md2
    models/towers/tower_mage.md2
    models/projectiles/arrow.md2
    models/projectiles/bullet.md2
    models/projectiles/frost.md2
    models/projectiles/missile.md2
    textures/models/enemies/dragon.tga
    textures/models/enemies/azuredragon.tga
    textures/models/enemies/greendragon.tga
    textures/models/enemies/caco.tga
    textures/models/enemies/cube.tga
    textures/models/enemies/dolphin.tga
    textures/models/enemies/fighter.tga
    textures/models/enemies/windserpent.tga
    textures/models/towers/corruptedmoonwell.tga
    textures/models/towers/frost.tga
    textures/models/towers/obelisk.tga
    textures/models/towers/tower_generator.tga
    textures/models/towers/tower_mage.tga
    textures/models/projectiles/arrow.tga
    textures/models/projectiles/bullet.tga
    textures/models/projectiles/frost.tga
    textures/models/projectiles/missile.tga
    textures/tower_pictures/tower1.tga
    textures/tower_pictures/tower2.tga
    textures/tower_pictures/tower3.tga
    textures/tower_pictures/tower4.tga
    textures/tower_pictures/tower5.tga
)
