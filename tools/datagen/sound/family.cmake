# Music and sound effects: our own synthesiser and sequencer, encoded with LAME.
corvantis_generate_family(sound
    sound/song1.mp3 sound/song2.mp3 sound/song3.mp3 sound/song4.mp3 sound/song5.mp3
    sound/intro1.mp3 sound/intro3a.mp3
    sound/explosion2.mp3 sound/thunderstrike.mp3 sound/beep.mp3)
