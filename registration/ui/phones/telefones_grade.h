#pragma once
// The phones of a registration dialog: the in-memory phone table, its grid and the
// buttons "&Novo", "&Editar" and "&Excluir". New and edited phones go through the
// phone dialog; a deleted phone goes at once. Editing and deleting need a phone.
#include "framework/data/kv_data_mem_table.h"

#include <QWidget>
#include <functional>

class QDialog;
class QPushButton;
class QTableView;
class TKVDataSetModel;

class TTelefonesGrade : public QWidget {
    Q_OBJECT
public:
    // idField: the table's key column kept with each phone.
    TTelefonesGrade(const QString &idField, QWidget *parent = nullptr);

    TKVMemTable &Tabela() { return m_telefones; }
    // The owner's name shown in the phone dialog.
    std::function<QString()> Nome;
    // Runs the phone dialog modally; replaced by tests that drive it themselves.
    std::function<int(QDialog &)> Executar;

    void Novo();
    void Editar();
    void Excluir();
    // Shows the table again, the current line kept where it can be.
    void Recarregar();

private:
    void irParaLinhaAtual();
    void abrir();
    TKVMemTable m_telefones;
    TKVDataSetModel *m_grade = nullptr;

    QTableView *m_cxGridTelefone = nullptr;
    QPushButton *m_btnInsertTelefone = nullptr;
    QPushButton *m_btnEditarTelefone = nullptr;
    QPushButton *m_btnExcluirTelefone = nullptr;
};
