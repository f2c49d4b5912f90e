#pragma once
// Import of chosen operator-and-quarter pairs from another database file of the
// product (the source, connection "ImportaDB") into the open database (the target,
// connection "default"). Tables are copied in foreign-key order, parents first;
// surrogate keys get new values in the target and the references to them follow;
// the whole run is one transaction on the target, so an error leaves it as it was.
// Progress is published through the observer protocol.
#include "framework/files/kv_patterns.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TKVConnection;

// One operator (six-digit ANS registration) and quarter (YYYYQQ).
struct TZQImportaOPCP {
    QString OperadoraID;
    QString Competencia;
};

class TZQImportaDB : public TSubject {
public:
    TZQImportaDB();
    ~TZQImportaDB() override;

    QString NomeDB;
    bool SubstituirOperadoCompetencia = false;

    void AdicionarOperadoraCompetencia(const TZQImportaOPCP &opcp);
    void LimparOperadoraCompetencia();
    const QList<TZQImportaOPCP> &ListaOperadoraCompetencia() const { return m_pairs; }

    // Runs the import; true when every pair was handled. Raises EKVError with the
    // cause; the target is then unchanged.
    bool Importar();

    // Tables never copied (names upper case); the "TB" tables and SYSSEQUENCE* are
    // added from the target's catalogue at each run.
    static QStringList TabelasNaoImportar();
    // The copy order of the last run.
    QStringList TabelasImportar() const { return m_order; }

    // The operator-and-quarter pairs of a database file, ordered by operator and
    // quarter, with name and CNPJ; opens the file on a connection of its own.
    struct Par {
        QString OperadoraID;
        QString Competencia;
        QString Nome;
        QString CNPJ;
    };
    static QList<Par> ListarOperadorasCompetencias(const QString &fileName);

    struct Table;

private:
    void loadCatalogue();
    void checkVersion();
    void deletePair(const TZQImportaOPCP &pair);
    void copyPair(const TZQImportaOPCP &pair);
    void copyRows(Table &t, const QString &where, const QMap<QString, QVariant> &params);
    void mergeBeneficiarios(const TZQImportaOPCP &pair);
    // The next key of t in the target, above its largest key and above its generator;
    // the generator itself is not moved.
    qint64 nextKey(Table &t);
    // Puts every generator ahead of the keys this run wrote; only once the copy succeeded.
    void advanceGenerators();
    bool targetHas(const Table &t, const QString &where, const QMap<QString, QVariant> &params);

    QList<TZQImportaOPCP> m_pairs;
    QStringList m_order;
    std::vector<std::unique_ptr<Table>> m_tables;
    QHash<QString, Table *> m_byName;
    TKVConnection *m_source = nullptr;
    TKVConnection *m_target = nullptr;
};
