/*
 * Builds polygon meshes out of simple solids and draws them, lit and depth-tested, as palette
 * colours on a canvas. The shape builders append vertices and faces to a Mesh and link them by
 * index. RenderMesh takes the vertices through PoseTransform, drops the faces turned away from the
 * viewer and fills the rest row by row. The winding of a face decides which side is seen, so each
 * builder has to list corners with care. The depth buffer lives for one RenderMesh call, so meshes
 * drawn by separate calls do not hide each other by depth.
 */
#include "tools/mkdata/model3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mkdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180.0; }

}  // namespace

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector comes back unchanged instead of dividing by zero. RenderMesh then sees a normal
// with z = 0 and skips the face.
Vec3 Normalized(Vec3 a) {
  const double l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1.0 / l) : a;
}

int Mesh::AddMaterial(const FaceMaterial& m) {
  mats.push_back(m);
  return static_cast<int>(mats.size()) - 1;
}

int Mesh::AddVertex(Vec3 v) {
  verts.push_back(v);
  return static_cast<int>(verts.size()) - 1;
}

void Mesh::AddFace(const std::vector<int>& idx, int mat) { faces.push_back({idx, mat}); }

void Mesh::AddBevelSlab(const std::vector<std::pair<double, double>>& outline, double z0,
                        double z_edge, double z_top, double inset, int mat_cap, int mat_bevel,
                        int mat_side) {
  const int n = static_cast<int>(outline.size());
  // The inset ring: each corner moved inward along its bisector.
  std::vector<std::pair<double, double>> inner(n);
  for (int i = 0; i < n; ++i) {
    const auto& p = outline[(i + n - 1) % n];
    const auto& q = outline[i];
    const auto& r = outline[(i + 1) % n];
    // Consecutive outline corners must differ, because the edge length is a divisor.
    auto inward = [](double ax, double ay, double bx, double by) {
      const double dx = bx - ax, dy = by - ay, l = std::hypot(dx, dy);
      return std::pair<double, double>{-dy / l, dx / l};  // left of a->b (inside for CCW)
    };
    const auto n1 = inward(p.first, p.second, q.first, q.second);
    const auto n2 = inward(q.first, q.second, r.first, r.second);
    double bx = n1.first + n2.first, by = n1.second + n2.second;
    const double bl = std::hypot(bx, by);
    double k = inset;
    // Where the outline doubles back, the two normals cancel and have no bisector. The corner then
    // stays practically where it is.
    if (bl > 1e-9) {
      bx /= bl, by /= bl;
      const double c = bx * n1.first + by * n1.second;
      // Dividing by the cosine keeps the bevel equally wide along both edges. At a square corner c
      // is 0.707, so an inset of 2 moves the corner 2.83 along the diagonal, or 2 in x and 2 in y.
      // The floor of 0.35 stops sharp corners from shooting off, at about 2.86 times the inset.
      k = inset / std::max(c, 0.35);
    }
    inner[i] = {q.first + bx * k, q.second + by * k};
  }
  std::vector<int> bottom(n), edge(n), top(n), cap(n);
  for (int i = 0; i < n; ++i) {
    bottom[i] = AddVertex({outline[i].first, outline[i].second, z0});
    edge[i] = AddVertex({outline[i].first, outline[i].second, z_edge});
    top[i] = AddVertex({inner[i].first, inner[i].second, z_top});
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    AddFace({bottom[i], bottom[j], edge[j], edge[i]}, mat_side);
    AddFace({edge[i], edge[j], top[j], top[i]}, mat_bevel);
  }
  AddFace(top, mat_cap);
  // The bottom is seen from below, so its corners run in the opposite order to the cap's.
  std::vector<int> rev(bottom.rbegin(), bottom.rend());
  AddFace(rev, mat_side);
  (void)cap;
}

void Mesh::AddCylinderY(Vec3 c, double radius, double y0, double y1, int n, int mat_side,
                        int mat_cap_back, int mat_cap_front, double taper) {
  std::vector<int> back(n), front(n);
  for (int i = 0; i < n; ++i) {
    // The half step puts flat sides, not edges, on the axes: four sides have their corners at 45,
    // 135, 225 and 315 degrees.
    const double a = 2 * kPi * (i + 0.5) / n;
    const double x = std::cos(a), z = std::sin(a);
    back[i] = AddVertex({c.x + x * radius, y0, c.z + z * radius});
    front[i] = AddVertex({c.x + x * radius * taper, y1, c.z + z * radius * taper});
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    AddFace({back[j], back[i], front[i], front[j]}, mat_side);
  }
  AddFace(std::vector<int>(front.begin(), front.end()), mat_cap_front);
  std::vector<int> rb(back.rbegin(), back.rend());
  AddFace(rb, mat_cap_back);
}

void Mesh::AddBox(Vec3 lo, Vec3 hi, int mat) {
  int v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = AddVertex({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  AddFace({v[4], v[5], v[7], v[6]}, mat);  // top (+z)
  AddFace({v[0], v[2], v[3], v[1]}, mat);  // bottom
  AddFace({v[0], v[1], v[5], v[4]}, mat);  // -y
  AddFace({v[2], v[6], v[7], v[3]}, mat);  // +y
  AddFace({v[0], v[4], v[6], v[2]}, mat);  // -x
  AddFace({v[1], v[3], v[7], v[5]}, mat);  // +x
}

void Mesh::AddDome(Vec3 c, double rx, double ry, double rz, int n, int m, int mat) {
  std::vector<std::vector<int>> ring(m + 1);
  for (int j = 0; j <= m; ++j) {
    const double el = (kPi / 2) * j / m;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * kPi * i / n;
      // All points of the last ring coincide at the pole, so one vertex is shared. With n = 8 and
      // m = 3 that makes 3 * 8 + 1 = 25 vertices, 16 quads and 8 triangles. The underside stays
      // open.
      if (j == m && i > 0) {
        ring[j].push_back(ring[j][0]);
        continue;
      }
      ring[j].push_back(AddVertex({c.x + std::cos(a) * std::cos(el) * rx,
                                   c.y + std::sin(a) * std::cos(el) * ry,
                                   c.z + std::sin(el) * rz}));
    }
  }
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) {
      const int k = (i + 1) % n;
      if (j + 1 == m)
        AddFace({ring[j][i], ring[j][k], ring[m][0]}, mat);
      else
        AddFace({ring[j][i], ring[j][k], ring[j + 1][k], ring[j + 1][i]}, mat);
    }
}

void Mesh::Merge(const Mesh& other) {
  // Both offsets must be taken before the inserts. With 8 vertices already present, a face {0, 2,
  // 3, 1} of other becomes {8, 10, 11, 9}.
  const int base = static_cast<int>(verts.size());
  const int mbase = static_cast<int>(mats.size());
  verts.insert(verts.end(), other.verts.begin(), other.verts.end());
  mats.insert(mats.end(), other.mats.begin(), other.mats.end());
  for (const auto& f : other.faces) {
    Face g{f.idx, f.mat + mbase};
    for (int& i : g.idx) i += base;
    faces.push_back(g);
  }
}

Vec3 PoseTransform(const Pose& pose, Vec3 p) {
  // Yaw about z, then roll about y, then pitch about x.
  const double cy = std::cos(Rad(pose.yaw)), sy = std::sin(Rad(pose.yaw));
  Vec3 a{p.x * cy - p.y * sy, p.x * sy + p.y * cy, p.z};
  const double cr = std::cos(Rad(pose.roll)), sr = std::sin(Rad(pose.roll));
  Vec3 b{a.x * cr + a.z * sr, a.y, -a.x * sr + a.z * cr};
  const double cp = std::cos(Rad(pose.pitch)), sp = std::sin(Rad(pose.pitch));
  Vec3 d{b.x, b.y * cp - b.z * sp, b.y * sp + b.z * cp};
  // Screen y grows downward, hence the minus. Depth is scaled like x and y, which keeps the slopes
  // of the faces true.
  return {pose.cx + d.x * pose.scale, pose.cy - d.y * pose.scale, d.z * pose.scale};
}

void RenderMesh(Canvas& c, const Mesh& m, const Pose& pose, const LayoutRect& clip, Vec3 light) {
  const Vec3 L = Normalized(light);
  // The viewer looks along z, so H lies halfway between the light and the eye and gives the
  // highlight.
  const Vec3 H = Normalized(L + Vec3{0, 0, 1});
  const int w = clip.Width(), h = clip.Height();
  // Everything is worked out relative to the whole pixel under the model's
  // origin, so a pose renders the same pixels wherever it is placed.
  const int ox = static_cast<int>(std::floor(pose.cx)), oy = static_cast<int>(std::floor(pose.cy));
  Pose local = pose;
  // Only the fraction stays: a cx of 100.25 splits into ox 100 and 0.25. The dither below uses
  // these local coordinates too, so its pattern moves with the model.
  local.cx -= ox, local.cy -= oy;
  const int cl = clip.left - ox, ct = clip.top - oy, cr = clip.right - ox;
  std::vector<double> zbuf(static_cast<size_t>(w) * h, -std::numeric_limits<double>::infinity());
  std::vector<Vec3> tv(m.verts.size());
  for (size_t i = 0; i < m.verts.size(); ++i) tv[i] = PoseTransform(local, m.verts[i]);
  for (const auto& f : m.faces) {
    if (f.idx.size() < 3) continue;
    // Newell normal in screen space (y down): flip y for a right-handed view.
    Vec3 n{0, 0, 0};
    for (size_t i = 0; i < f.idx.size(); ++i) {
      const Vec3 a = tv[f.idx[i]], b = tv[f.idx[(i + 1) % f.idx.size()]];
      const Vec3 pa{a.x, -a.y, a.z}, pb{b.x, -b.y, b.z};
      n.x += (pa.y - pb.y) * (pa.z + pb.z);
      n.y += (pa.z - pb.z) * (pa.x + pb.x);
      n.z += (pa.x - pb.x) * (pa.y + pb.y);
    }
    n = Normalized(n);
    // The margin above zero also keeps the divisions by n.z below within bounds.
    if (n.z <= 1e-6) continue;  // facing away
    const FaceMaterial& mat = m.mats[f.mat];
    const double lambert = std::max(0.0, Dot(n, L));
    const double specular = std::pow(std::max(0.0, Dot(n, H)), 24);
    const double light_t = std::clamp(0.18 + 0.82 * lambert, 0.0, 1.0);
    // Depth plane: z = z0 + gx (x - x0) + gy (y - y0), from the screen normal.
    const Vec3 p0 = tv[f.idx[0]];
    const double gx = -n.x / n.z, gy = n.y / n.z;
    int top = h, bottom = -1;
    for (int i : f.idx) {
      top = std::min(top, static_cast<int>(std::floor(tv[i].y)) - ct);
      bottom = std::max(bottom, static_cast<int>(std::ceil(tv[i].y)) - ct);
    }
    top = std::max(top, 0), bottom = std::min(bottom, h - 1);
    for (int yy = top; yy <= bottom; ++yy) {
      const int ly = ct + yy;
      const double sy = ly + 0.5;
      std::vector<double> xs;
      for (size_t i = 0; i < f.idx.size(); ++i) {
        const Vec3 a = tv[f.idx[i]], b = tv[f.idx[(i + 1) % f.idx.size()]];
        // Each edge includes its upper end and excludes its lower one, so a corner lying exactly
        // on the sample row counts once. Horizontal edges never match, which rules out a division
        // by zero.
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
          xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        // Pixels are filled when their centre is inside: crossings at 2.3 and 5.7 give pixels 2 to
        // 5, with centres 2.5 to 5.5. Taking crossings in pairs lets concave faces fill correctly.
        const int xa = std::max(cl, static_cast<int>(std::ceil(xs[k] - 0.5)));
        const int xb = std::min(cr, static_cast<int>(std::floor(xs[k + 1] - 0.5)));
        for (int lx = xa; lx <= xb; ++lx) {
          const double sx = lx + 0.5;
          const double z = p0.z + gx * (sx - p0.x) + gy * (sy - p0.y);
          double& zb = zbuf[static_cast<size_t>(yy) * w + (lx - cl)];
          // Larger z is nearer. On a tie the face added first keeps the pixel.
          if (z <= zb) continue;
          zb = z;
          uint8_t col;
          if (mat.fixed != 0) {
            col = mat.fixed;
          } else if (mat.spec != 0 && specular > 0.55) {
            col = mat.spec;
          } else {
            const double t = light_t * (mat.hi - mat.lo) + specular * 2.0;
            const int base = static_cast<int>(std::floor(t));
            // The fraction of t decides how many pixels take the next shade. With lo 2 and t 6.5,
            // the base shade is 8, and pixels whose Bayer4 value is below 7.5 get 9. The highlight
            // can push s past the ramp's range, so hi caps it.
            const int s = mat.lo + base + ((t - base) * 16 > Bayer4(lx, ly) + 0.5 ? 1 : 0);
            col = mat.ramp.At(std::min(s, mat.hi));
          }
          c.Set(lx + ox, ly + oy, col);
        }
      }
    }
  }
}

std::vector<std::pair<double, double>> MirrorOutline(const std::vector<std::pair<double, double>>& o) {
  std::vector<std::pair<double, double>> r;
  // Mirroring reverses the winding, and walking backwards restores it: (1,0), (3,0), (2,1) becomes
  // (-2,1), (-3,0), (-1,0).
  for (auto it = o.rbegin(); it != o.rend(); ++it) r.push_back({-it->first, it->second});
  return r;
}

}  // namespace mkdata
