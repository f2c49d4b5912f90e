#pragma once
// Services the shell's core calls and later code registers: the self-update
// window of the shell's window library (ZQShellOptionsViews::Register) and the
// quarter creation, registered by the library of the reporting periods when it
// is linked in. Also what the shell's window library offers the window libraries
// below it: the tick list of a group of a quarter's sections.
#include "framework/system/kv_service_registry.h"
#include "periods/periods_services.h"

#include <QString>
#include <QStringList>
#include <memory>

class QTreeWidget;
class TFOLTRAMenu;
class TKVImageList;

namespace ShellServices {
// The self-update check of the first show; never raises.
inline constexpr TKVServiceKey<void()> AtualizarAplicativo{"TUI.AtualizarAplicativo"};
// The quarter creation the new-period dialog calls, under the key of the library
// that registers it.
inline constexpr const auto &NovoTrimestre = PeriodsServices::NovoTrimestre;
// TFOLTRAMenu::CarregarTreeList on a menu of the quarter (imgList may be null). The
// rows carry the returned menu's records: keep it while the list is read.
inline constexpr TKVServiceKey<std::shared_ptr<TFOLTRAMenu>(
    const QString &trimestre, QTreeWidget *treeList, TKVImageList *imgList, const QString &grupo)>
    FOLTRAMenuCarregarTreeList{"TFOLTRAMenu.CarregarTreeList"};
// Opens in the main window the first of the section windows (class names) that the
// quarter's navigation tree lists, as a click on its node does, and selects there the
// row that chave names (TKVfrmForm::SelecionarLinha; none when empty); false when the
// tree lists none of them. Registered by the main window while it exists.
inline constexpr TKVServiceKey<bool(const QStringList &views, const QString &chave)> AbrirQuadro{
    "TMainView.AbrirQuadro"};
} // namespace ShellServices
