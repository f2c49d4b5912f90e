/*
 * Keeps the marks consistent between the caller's two lists, held by reference, and the rows of
 * the state being shown. Marcar changes the shown row and hands over to Atualiza_Dados, which
 * alters the caller's list and the state's count together; Marca takes the same path for several
 * rows. Carrega_Municipio has to choose a state first, because marks act on the loaded rows only.
 * CalcularRegiao works from the caller's lists and so covers all the states, not just the one
 * shown. The database is only read here.
 */
#include "registration/operator/regiao_atuacao.h"

#include "entities/model/foltra_lib.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_ordem_alfabetica.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kSim = u"Sim"_s;
const QString kNao = u"Não"_s;

} // namespace

std::vector<TUFAtuacao> TRegiaoAtuacao::CarregarUFs(const std::vector<TMunicipioAtuacao> &municipios)
{
    std::vector<TUFAtuacao> ufs;
    TKVQueryPtr q = KVData::CreateQuery(
        u"select u.id_uf, u.descricao, (select count(*) from tb_municipio m where m.id_uf = u.id_uf) as total"
        u" from tb_uf u order by u.id_uf"_s);
    q->Open(u"ler os estados"_s);
    for (; !q->Eof(); q->Next()) {
        TUFAtuacao uf;
        // The index in code order, taken before the state is added, so the first state gets 0.
        uf.Imagem = static_cast<int>(ufs.size());
        uf.id_uf = q->FieldByName(u"id_uf"_s).toString().trimmed();
        uf.NomeUF = q->FieldByName(u"descricao"_s).toString().trimmed();
        uf.total_municipio = q->FieldByName(u"total"_s).toInt();
        // Counted from the list passed in, not from the stored rows, so marks not yet saved are
        // included.
        uf.total_atuacao = static_cast<int>(std::count_if(
            municipios.begin(), municipios.end(), [&](const TMunicipioAtuacao &m) { return m.id_uf == uf.id_uf; }));
        ufs.push_back(uf);
    }
    return ufs;
}

TRegiaoAtuacao::TRegiaoAtuacao(std::vector<TMunicipioAtuacao> &municipios, std::vector<TUFAtuacao> &ufs)
    : m_municipios(municipios), m_ufs(ufs)
{
}

void TRegiaoAtuacao::Carrega_Municipio(int linhaUF)
{
    m_atual.clear();
    m_linhaUF = linhaUF;
    // A position outside the list leaves no rows loaded, so Marcar then finds nothing to change.
    if (linhaUF < 0 || linhaUF >= static_cast<int>(m_ufs.size()))
        return;
    const QString uf = m_ufs.at(static_cast<size_t>(linhaUF)).id_uf;
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_municipio, id_uf, descricao from tb_municipio where id_uf = :pid_uf order by descricao"_s);
    q->SetParam(u"pid_uf"_s, uf);
    q->Open(u"ler os municípios do estado"_s);
    for (; !q->Eof(); q->Next()) {
        const int id = q->FieldByName(u"id_municipio"_s).toInt();
        // The match is on the municipality's id alone, without the state, as in Atualiza_Dados and
        // CalcularRegiao; ids therefore have to be unique across states.
        const bool marcado = std::any_of(
            m_municipios.begin(), m_municipios.end(), [&](const TMunicipioAtuacao &m) { return m.id_municipio == id; });
        m_atual.push_back({marcado ? kSim : kNao,
                           q->FieldByName(u"id_uf"_s).toString().trimmed(),
                           q->FieldByName(u"descricao"_s).toString(),
                           id});
    }
    // The engine orders the names by code point ("Suzano" before "São Bento").
    std::stable_sort(m_atual.begin(), m_atual.end(), [](const TMunicipioMarcavel &a, const TMunicipioMarcavel &b) {
        return KVOrdemAlfabetica::Antes(a.descricao, b.descricao);
    });
}

std::vector<const TMunicipioMarcavel *> TRegiaoAtuacao::Mostrados() const
{
    // The pointers lead into m_atual: marking changes the rows in place and keeps them valid, but
    // the next Carrega_Municipio or Zerar invalidates them.
    std::vector<const TMunicipioMarcavel *> lista;
    for (const TMunicipioMarcavel &m : m_atual)
        if (!m_somenteAtuando || m.atuando == kSim)
            lista.push_back(&m);
    return lista;
}

void TRegiaoAtuacao::Atualiza_Dados(int id_municipio, const QString &cAtua)
{
    if (m_linhaUF < 0)
        return;
    TUFAtuacao &uf = m_ufs.at(static_cast<size_t>(m_linhaUF));
    auto it = std::find_if(m_municipios.begin(), m_municipios.end(), [&](const TMunicipioAtuacao &m) {
        return m.id_municipio == id_municipio;
    });
    // The count moves only when the list really changes. With 3 municipalities marked, marking one
    // of them again leaves 3, and unmarking it gives 2.
    int mudanca = 0;
    if (cAtua == kNao && it != m_municipios.end()) {
        m_municipios.erase(it);
        mudanca = -1;
    } else if (cAtua == kSim && it == m_municipios.end()) {
        m_municipios.push_back({uf.id_uf, id_municipio});
        mudanca = 1;
    }
    uf.total_atuacao += mudanca;
}

void TRegiaoAtuacao::Marcar(int id_municipio, bool atuando)
{
    // An id that is not among the loaded rows is ignored, so a municipality of another state
    // cannot be counted in this one.
    for (TMunicipioMarcavel &m : m_atual) {
        if (m.id_municipio == id_municipio) {
            m.atuando = atuando ? kSim : kNao;
            Atualiza_Dados(id_municipio, m.atuando);
        }
    }
}

void TRegiaoAtuacao::Marca(const QString &cAcao)
{
    // The rows shown now: marking with the filter on leaves the unshown rows alone.
    std::vector<int> ids;
    for (const TMunicipioMarcavel *m : Mostrados())
        ids.push_back(m->id_municipio);
    // Only equality with "Sim" is tested, so any other text unmarks the rows.
    for (int id : ids)
        Marcar(id, cAcao == kSim);
}

void TRegiaoAtuacao::Zerar()
{
    m_municipios.clear();
    for (TUFAtuacao &uf : m_ufs)
        uf.total_atuacao = 0;
    // The reload comes after the clearing because it takes the marks from m_municipios; now empty,
    // it turns each row to "Não". With no state chosen it loads nothing.
    Carrega_Municipio(m_linhaUF);
}

int TRegiaoAtuacao::Localizar(const QString &texto) const
{
    const std::vector<const TMunicipioMarcavel *> lista = Mostrados();
    // The result is an index into the filtered rows, so the same name can have another position
    // once the filter changes. An empty texto matches the first row shown.
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista.at(i)->descricao.startsWith(texto, Qt::CaseInsensitive))
            return static_cast<int>(i);
    return -1;
}

int TRegiaoAtuacao::CalcularRegiao() const
{
    std::vector<TMunicipioRegiao> capitais;
    // Of the municipalities the calculation looks at one by one, only the marked ones are passed
    // on. The states go along with their marked and total counts, for example 3 of 10.
    for (const TMunicipioRegiao &c : TFOLTRALib::GetMunicipiosParaCalculoRegiao()) {
        const int id = c.ID_Municipio.toInt();
        if (std::any_of(m_municipios.begin(), m_municipios.end(), [&](const TMunicipioAtuacao &m) {
                return m.id_municipio == id;
            }))
            capitais.push_back(c);
    }
    std::vector<TUFRegiao> ufs;
    for (const TUFAtuacao &uf : m_ufs)
        ufs.emplace_back(uf.id_uf, uf.total_atuacao, uf.total_municipio);
    return TFOLTRALib::CalcularRegiao(ufs, capitais);
}
