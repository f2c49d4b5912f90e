# The libraries the program builds on, found once for the program's build and
# for the fuzz targets' own build.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Sql Xml Widgets PrintSupport)
find_package(ZLIB REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(QuaZip-Qt6 REQUIRED)
