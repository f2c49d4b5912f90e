#pragma once
// Opens the administered-contract dialog for a new or an existing contract and asks
// before deleting one.
#include <QString>
#include <functional>

class QDialog;

class TContratoController {
public:
    TContratoController();

    // True when the dialog closed with OK.
    bool Insert(const QString &TipoContrato);
    bool Edit(qint64 id);
    // Asks, then deletes on Yes; true whatever the answer.
    bool Delete(qint64 id);

    // Runs a dialog modally (replaced by tests).
    std::function<int(QDialog &)> Executar;

private:
    bool abrir(qint64 id, const QString &TipoContrato);
};
