# Applies TANVIRO_SANITIZE (for example "address,undefined") to every target.
if(TANVIRO_SANITIZE)
  add_compile_options(-fsanitize=${TANVIRO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TANVIRO_SANITIZE})
endif()
