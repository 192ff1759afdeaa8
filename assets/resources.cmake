# The program's resources: type (a number, 2 for a bitmap, or a name), id and file under assets/.
set(VANTREL_RESOURCES
  SYSFONT 1 fonts/font_large.sysfont
  SYSFONT 2 fonts/font_medium.sysfont
  SYSFONT 3 fonts/font_small.sysfont
  2 119 pictures/transport_buttons.bmp
  2 120 pictures/view_tabs.bmp
  2 124 pictures/check_boxes.bmp
  2 125 pictures/arrows_horizontal.bmp
  2 126 pictures/arrows_vertical.bmp
  2 130 pictures/arrows_vertical_light.bmp
  2 151 pictures/zoom_buttons.bmp
  2 152 pictures/close_button.bmp
  2 156 pictures/flat_slider_thumb.bmp
  2 158 pictures/mixer_buttons.bmp
  2 162 pictures/leds.bmp
  2 163 pictures/list_icons.bmp
  2 164 pictures/slider_thumb.bmp
  2 165 pictures/meter_palette.bmp
  2 170 pictures/knob_39_mask.bmp
  GIF 171 pictures/knob_39.png
  GIF 172 pictures/knob_55_mask.png
  GIF 173 pictures/knob_55.png
  2 174 pictures/markers.bmp
  2 175 pictures/fader_thumb.bmp
  2 176 pictures/knob_28_mask.bmp
  GIF 177 pictures/knob_28.png
  GIF 200 pictures/title.png
  2 201 pictures/edit_tools.bmp
  GIF 205 pictures/banner.png
  WAVE 150 sounds/click.wav
  ICON 1 icons/hicolor/128x128/apps/vantrel.png
)

# Compiles the resources into `target` through a generated source, rebuilt when any of the files changes.
function(vantrel_embed_resources target)
  set(files)
  list(LENGTH VANTREL_RESOURCES count)
  foreach(index RANGE 2 ${count} 3)
    if(index LESS count)
      list(GET VANTREL_RESOURCES ${index} file)
      list(APPEND files ${VANTREL_ROOT}/assets/${file})
    endif()
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/program_resources.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND embed_resources ${source} ${VANTREL_ROOT}/assets ${VANTREL_RESOURCES}
    DEPENDS embed_resources ${files} ${VANTREL_ROOT}/assets/resources.cmake
    COMMENT "Compiling in the resources of assets/")
  target_sources(${target} PRIVATE ${source})
endfunction()
